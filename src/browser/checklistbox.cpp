// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/checklistbox.h"

#include "browser/checklistboxaccessible_p.h"

#include "platform/directoryrequest.h"
#include "platform/names.h"

#include <QFile>
#include <QScrollBar>

#include <algorithm>
#include <iterator>

namespace quillon {
namespace {

// Rows laid out in one event turn; a list of fewer is laid out at once.
constexpr int kLayoutBatch = 20000;

} // namespace

int CheckListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

QVariant CheckListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return Text(index.row()).toString();
    case Qt::CheckStateRole:
        return Checked(index.row()) ? Qt::Checked : Qt::Unchecked;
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
    m_store.Clear();
    m_rows = std::vector<ListRow>();
    endResetModel();
}

void CheckListModel::SetText(int row, const QString& text) {
    // The old text stays in the block unused; renamed entries are few (the directories). The
    // name is copied first: the block it lies in may move while it grows.
    const std::size_t stored = Stored(row);
    m_store.Append(text, m_store.Kind(stored), m_store.Name(stored).toByteArray());
    m_rows[Row(row)].stored = m_store.size() - 1;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void CheckListModel::SetChecked(int row, bool checked) {
    ListRow& entry = m_rows[Row(row)];
    if (entry.checked == checked) {
        return;
    }
    entry.checked = checked;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
}

void CheckListModel::SetAllChecked(bool checked) {
    if (m_rows.empty()) {
        return;
    }
    for (ListRow& entry : m_rows) {
        entry.checked = checked;
    }
    emit dataChanged(index(0), index(Count() - 1), {Qt::CheckStateRole});
}

void CheckListModel::InsertSorted(const platform::RequestEntries& items) {
    if (items.empty()) {
        return;
    }
    // Each text is folded once; the sort and the merge then compare plain code units, which
    // keeps a million names fast where folding inside every comparison does not. The folded
    // keys share one block too.
    QString keys;
    struct Keyed {
        qsizetype start;
        qsizetype length;
        std::size_t index;
    };
    // The listing orders its names by the same key, so the list and the listing agree.
    auto keyOf = [](QStringView text) { return platform::NameOrderKey(text.toString()); };
    std::vector<Keyed> added;
    added.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QString key = keyOf(items.Text(i));
        added.push_back({keys.size(), key.size(), i});
        keys.append(key);
    }
    const auto view = [&keys](const Keyed& keyed) {
        return QStringView(keys).sliced(keyed.start, keyed.length);
    };
    std::stable_sort(added.begin(), added.end(),
                     [&](const Keyed& a, const Keyed& b) { return view(a) < view(b); });

    const std::size_t base = m_store.size();
    m_store.AppendAll(items);
    std::vector<ListRow> merged;
    merged.reserve(m_rows.size() + added.size());
    // Entries already present keep their order (an entry replaced in place is not re-sorted);
    // each new one goes after the equal ones before it, as a sorted insertion would.
    auto next = added.begin();
    for (const ListRow& row : m_rows) {
        const QString present = keyOf(m_store.Text(row.stored));
        for (; next != added.end() && view(*next) < QStringView(present); ++next) {
            merged.push_back({base + next->index, false});
        }
        merged.push_back(row);
    }
    for (; next != added.end(); ++next) {
        merged.push_back({base + next->index, false});
    }

    beginResetModel();
    m_rows = std::move(merged);
    endResetModel();
}

void CheckListModel::Fill(platform::RequestEntries entries,
                          const std::vector<std::uint32_t>& order) {
    std::vector<std::uint8_t> ticks(entries.size(), 1);
    for (const ListRow& row : m_rows) {
        if (row.stored < ticks.size()) {
            ticks[row.stored] = row.checked ? 1 : 0;
        }
    }
    std::vector<ListRow> rows;
    rows.reserve(order.size());
    for (const std::uint32_t stored : order) {
        rows.push_back({stored, ticks[stored] != 0});
    }
    beginResetModel();
    m_store = std::move(entries);
    m_rows = std::move(rows);
    endResetModel();
}

CheckListBox::CheckListBox(QWidget* parent) : QListView(parent), m_model(new CheckListModel(this)) {
    InstallCheckListBoxAccessibility();
    setModel(m_model);
    setUniformItemSizes(true);
    // A huge list is laid out a batch at a time between event turns, not all at once when it
    // is shown: the window answers while a million entries take their places.
    setLayoutMode(QListView::Batched);
    setBatchSize(kLayoutBatch);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void CheckListBox::Clear() {
    m_model->Clear();
    m_filledCurrent = kNoEntry;
}

void CheckListBox::Fill(platform::RequestEntries entries, const std::vector<std::uint32_t>& order) {
    const int current = ListIndex();
    const std::size_t currentEntry = current >= 0 ? m_model->StoredAt(current) : kNoEntry;
    const bool chosenByUser = current >= 0 && currentEntry != m_filledCurrent;
    const int scrolled = verticalScrollBar()->value();
    m_model->Fill(std::move(entries), order);
    int row = 0;
    if (chosenByUser) {
        const auto found = std::find(order.begin(), order.end(), currentEntry);
        row = found == order.end() ? 0 : static_cast<int>(found - order.begin());
    }
    SetListIndex(row);
    m_filledCurrent =
        chosenByUser || m_model->Count() == 0 ? m_filledCurrent : m_model->StoredAt(0);
    verticalScrollBar()->setValue(scrolled);
}

QString CheckListBox::List(int index) const {
    if (index < 0 || index >= m_model->Count()) {
        return {};
    }
    return m_model->Text(index).toString();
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
    return index >= 0 && index < m_model->Count() ? m_model->Name(index).toByteArray()
                                                  : QByteArray();
}

void CheckListBox::AddSorted(const platform::RequestEntries& items) {
    m_model->InsertSorted(items);
}

void CheckListBox::AddSorted(const QStringList& texts) {
    platform::RequestEntries items;
    for (const QString& text : texts) {
        items.Append(text, platform::EntryKind::File, QFile::encodeName(text));
    }
    m_model->InsertSorted(items);
}

void DirectoryRequest(CheckListBox& list, const QString& pattern, int attributeWord) {
    list.AddSorted(platform::DirectoryRequestBlock(pattern, attributeWord));
}

} // namespace quillon
