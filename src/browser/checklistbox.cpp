#include "browser/checklistbox.h"

#include "platform/directoryrequest.h"
#include "platform/filesystemobject.h"

#include <QFile>

#include <algorithm>
#include <iterator>

namespace quillon {

int CheckListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

QVariant CheckListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count()) {
        return {};
    }
    const Entry& entry = m_entries[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return entry.item.text;
    case Qt::CheckStateRole:
        return entry.checked ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool CheckListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole) {
        return false;
    }
    SetChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags CheckListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
           Qt::ItemNeverHasChildren;
}

void CheckListModel::Clear() {
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

void CheckListModel::SetText(int row, const QString& text) {
    m_entries[static_cast<std::size_t>(row)].item.text = text;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void CheckListModel::SetChecked(int row, bool checked) {
    Entry& entry = m_entries[static_cast<std::size_t>(row)];
    if (entry.checked == checked) {
        return;
    }
    entry.checked = checked;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
}

void CheckListModel::SetAllChecked(bool checked) {
    if (m_entries.empty()) {
        return;
    }
    for (Entry& entry : m_entries) {
        entry.checked = checked;
    }
    emit dataChanged(index(0), index(Count() - 1), {Qt::CheckStateRole});
}

void CheckListModel::InsertSorted(std::vector<platform::RequestEntry> items) {
    if (items.empty()) {
        return;
    }
    // Each text is folded once; the sort and the merge then compare plain code units, which
    // keeps 100,000 names fast where folding inside every comparison does not.
    struct Keyed {
        QString key;
        qsizetype index;
    };
    // The listing orders its names by the same key, so the list and the listing agree.
    auto keyed = [](const QString& text, qsizetype index) {
        return Keyed{platform::NameOrderKey(text), index};
    };
    auto less = [](const Keyed& a, const Keyed& b) { return a.key < b.key; };

    std::vector<Keyed> added;
    added.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        added.push_back(keyed(items[i].text, static_cast<qsizetype>(i)));
    }
    std::stable_sort(added.begin(), added.end(), less);

    std::vector<Entry> merged;
    merged.reserve(m_entries.size() + added.size());
    // Entries already present keep their order (an entry replaced in place is not re-sorted);
    // each new one goes after the equal ones before it, as a sorted insertion would.
    auto next = added.begin();
    for (Entry& entry : m_entries) {
        const Keyed present = keyed(entry.item.text, -1);
        for (; next != added.end() && less(*next, present); ++next) {
            merged.push_back({std::move(items[Row(int(next->index))]), false});
        }
        merged.push_back(std::move(entry));
    }
    for (; next != added.end(); ++next) {
        merged.push_back({std::move(items[Row(int(next->index))]), false});
    }

    beginResetModel();
    m_entries = std::move(merged);
    endResetModel();
}

CheckListBox::CheckListBox(QWidget* parent) : QListView(parent), m_model(new CheckListModel(this)) {
    setModel(m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void CheckListBox::Clear() {
    m_model->Clear();
}

QString CheckListBox::List(int index) const {
    if (index < 0 || index >= m_model->Count()) {
        return {};
    }
    return m_model->Text(index);
}

void CheckListBox::SetList(int index, const QString& text) {
    if (index >= 0 && index < m_model->Count()) {
        m_model->SetText(index, text);
    }
}

bool CheckListBox::Selected(int index) const {
    return index >= 0 && index < m_model->Count() && m_model->Checked(index);
}

void CheckListBox::SetSelected(int index, bool ticked) {
    if (index >= 0 && index < m_model->Count()) {
        m_model->SetChecked(index, ticked);
    }
}

void CheckListBox::SetAllSelected(bool ticked) {
    m_model->SetAllChecked(ticked);
}

int CheckListBox::ListIndex() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CheckListBox::SetListIndex(int index) {
    if (index < 0 || index >= m_model->Count()) {
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentIndex(m_model->index(index));
}

int CheckListBox::ListCount() const {
    return m_model->Count();
}

platform::EntryKind CheckListBox::Kind(int index) const {
    return index >= 0 && index < m_model->Count() ? m_model->Kind(index)
                                                  : platform::EntryKind::File;
}

QByteArray CheckListBox::Name(int index) const {
    return index >= 0 && index < m_model->Count() ? m_model->Name(index) : QByteArray();
}

void CheckListBox::AddSorted(std::vector<platform::RequestEntry> items) {
    m_model->InsertSorted(std::move(items));
}

void CheckListBox::AddSorted(const QStringList& texts) {
    std::vector<platform::RequestEntry> items;
    items.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) {
        items.push_back({text, platform::EntryKind::File, QFile::encodeName(text)});
    }
    m_model->InsertSorted(std::move(items));
}

void DirectoryRequest(CheckListBox& list, const QString& pattern, int attributeWord) {
    list.AddSorted(platform::DirectoryRequestItems(pattern, attributeWord));
}

} // namespace quillon
