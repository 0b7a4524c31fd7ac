// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/directoryrequest.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace quillon {

// Entries of a list box with a check box in front of each: text and tick.
class CheckListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void Clear();
    int Count() const { return static_cast<int>(m_rows.size()); }
    QStringView Text(int row) const { return m_store.Text(Stored(row)); }
    void SetText(int row, const QString& text);
    bool Checked(int row) const { return m_rows[Row(row)].checked; }
    void SetChecked(int row, bool checked);
    void SetAllChecked(bool checked);
    platform::EntryKind Kind(int row) const { return m_store.Kind(Stored(row)); }
    QByteArrayView Name(int row) const { return m_store.Name(Stored(row)); }
    // Puts each new entry at its sorted place (case-insensitive) among those already there.
    void InsertSorted(const platform::RequestEntries& items);
    // Shows entries in the order given (places in entries). Entries that were there already, in
    // the same places of entries, keep their ticks; the others come ticked.
    void Fill(platform::RequestEntries entries, const std::vector<std::uint32_t>& order);
    // Where the entry of a row lies in the entries; what identifies it across a Fill.
    std::size_t StoredAt(int row) const { return Stored(row); }

private:
    static std::size_t Row(int row) { return static_cast<std::size_t>(row); }
    std::size_t Stored(int row) const { return m_rows[Row(row)].stored; }
    // Entries live in one block, in the order they came; rows point into it in list order.
    struct ListRow {
        std::size_t stored = 0;
        bool checked = false;
    };
    platform::RequestEntries m_store;
    std::vector<ListRow> m_rows;
};

// The file list: a sorted check-box list that stays fast with 100,000 entries and more.
// Positions are plain ints; there is no 16-bit limit on the number of entries.
class CheckListBox : public QListView {
    Q_OBJECT

public:
    explicit CheckListBox(QWidget* parent = nullptr);

    void Clear();
    QString List(int index) const;
    void SetList(int index, const QString& text);
    bool Selected(int index) const;
    void SetSelected(int index, bool ticked);
    void SetAllSelected(bool ticked);
    // -1 when there is no current entry.
    int ListIndex() const;
    void SetListIndex(int index);
    int ListCount() const;
    // What an entry stands for and its name as the file system has it; a file and an empty
    // name for an entry out of range.
    platform::EntryKind Kind(int index) const;
    QByteArray Name(int index) const;
    void AddSorted(const platform::RequestEntries& items);
    // Entries given by their texts alone, as files of those names.
    void AddSorted(const QStringList& texts);
    // Shows the entries of a list being filled, in the order given (places in entries); each
    // call holds the entries of the one before in the same places, and more. Ticks and the
    // view's place stay as the user left them; the current entry stays the one the user chose,
    // or entry 0 while the user has chosen none since the list was cleared.
    void Fill(platform::RequestEntries entries, const std::vector<std::uint32_t>& order);

    // The directory whose entries the list shows, as it was when the list was filled; empty
    // before the first. The way back when that directory is gone.
    const QString& ListedDirectory() const { return m_listedDirectory; }
    void SetListedDirectory(const QString& directory) { m_listedDirectory = directory; }

    CheckListModel* Model() const { return m_model; }

private:
    CheckListModel* m_model;
    QString m_listedDirectory;
    // The entry a Fill made current (its place in the entries), while the user has chosen none.
    std::size_t m_filledCurrent = kNoEntry;
    static constexpr std::size_t kNoEntry = ~std::size_t{0};
};

// The list box's directory request: adds what platform::DirectoryRequestBlock yields for
// the pattern and attribute word, each entry at its sorted place.
void DirectoryRequest(CheckListBox& list, const QString& pattern, int attributeWord);

} // namespace quillon
