// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <atomic>
#include <vector>

namespace quillon::dialogs {

// What one folder shows in the save dialog: its sub-directories, then the files that match
// the chosen type, each group in the file list's name order.
class SaveDialogEntries : public QAbstractListModel {
    Q_OBJECT

public:
    struct Entry {
        // As the file list shows names: control characters as "?".
        QString shown;
        // The name the file system has, decoded.
        QString name;
        bool directory = false;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void SetEntries(std::vector<Entry> entries);
    const Entry& At(int row) const { return m_entries[static_cast<std::size_t>(row)]; }

private:
    std::vector<Entry> m_entries;
};

// Reads the entries of a folder for the save dialog: directories (links as what they point
// to) and the files whose names match one of the patterns, without regard to case; hidden
// entries are left out. Ends early, with nothing, once stop is set. Nothing when the folder
// cannot be read. Runs on any thread: it touches nothing but its arguments.
std::vector<SaveDialogEntries::Entry> ReadSaveDialogEntries(const QString& directory,
                                                            const QStringList& patterns,
                                                            const std::atomic<bool>& stop);

} // namespace quillon::dialogs
