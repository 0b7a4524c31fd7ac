// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/savedialogentries_p.h"

#include "platform/direntries.h"
#include "platform/failure.h"
#include "platform/names.h"
#include "platform/wildcard.h"

#include <QApplication>
#include <QFile>
#include <QStyle>

#include <utility>

namespace quillon::dialogs {
namespace {

// Returns true at the first pattern that matches, so an empty pattern list lets no file through.
bool MatchesAny(const QString& name, const QStringList& patterns) {
    for (const QString& pattern : patterns) {
        if (platform::MatchesWildcard(name, pattern)) {
            return true;
        }
    }
    return false;
}

// The entries of one kind in the file list's order.
void AppendInNameOrder(std::vector<SaveDialogEntries::Entry>& out, std::vector<QString>& names,
                       bool directories) {
    // NameOrder gives positions into names in display order. Each name is then moved out, so names
    // is left spent after this call. Entries go after whatever out already holds, which is how
    // directories end up ahead of files.
    const std::vector<std::size_t> order = platform::NameOrder(
        names, directories ? platform::NameKind::Directory : platform::NameKind::File);
    for (std::size_t position : order) {
        QString& name = names[position];
        QString shown = platform::ShownName(name);
        out.push_back({std::move(shown), std::move(name), directories});
    }
}

} // namespace

int SaveDialogEntries::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant SaveDialogEntries::data(const QModelIndex& index, int role) const {
    // At does no range check, so a row past the end must be turned away here.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Entry& entry = At(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return entry.shown;
    case Qt::DecorationRole:
        return QApplication::style()->standardIcon(entry.directory ? QStyle::SP_DirIcon
                                                                   : QStyle::SP_FileIcon);
    default:
        return {};
    }
}

// A reset rather than row inserts: the whole listing arrives at once, and views drop their current
// index and selection with it.
void SaveDialogEntries::SetEntries(std::vector<Entry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

std::vector<SaveDialogEntries::Entry> ReadSaveDialogEntries(const QString& directory,
                                                            const QStringList& patterns,
                                                            const std::atomic<bool>& stop) {
    std::vector<QString> directories;
    std::vector<QString> files;
    try {
        platform::VisitNamesAndKinds(
            directory,
            [&](QByteArrayView rawName, bool isDirectory) {
                // Checked for each name, so a stop set midway through a huge folder ends the visit
                // at the next entry.
                if (stop.load(std::memory_order_relaxed)) {
                    return false;
                }
                QString name =
                    QFile::decodeName(QByteArray::fromRawData(rawName.data(), rawName.size()));
                // Folders are kept whatever the patterns, so the user can always navigate; only
                // files must match.
                if (isDirectory) {
                    directories.push_back(std::move(name));
                } else if (MatchesAny(name, patterns)) {
                    files.push_back(std::move(name));
                }
                return true;
            },
            // Hidden entries stay out of sight, as in any file dialog, and cost no request; the
            // parent is a button.
            [](QByteArrayView rawName) { return !rawName.startsWith('.'); }, &stop);
    } catch (const platform::Failure&) {
        // An unreadable folder reads as empty rather than as an error; the dialog then simply
        // shows no entries.
        return {};
    }
    std::vector<SaveDialogEntries::Entry> entries;
    // A stopped read skips the sorting and returns nothing; StartReading's thread posts nothing
    // once stop is set anyway.
    if (stop.load(std::memory_order_relaxed)) {
        return entries;
    }
    entries.reserve(directories.size() + files.size());
    AppendInNameOrder(entries, directories, true);
    AppendInNameOrder(entries, files, false);
    return entries;
}

} // namespace quillon::dialogs
