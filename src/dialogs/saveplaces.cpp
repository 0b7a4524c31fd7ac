// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/saveplaces_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace quillon::dialogs {
namespace {

// Gives the last part of the path as its label, or the whole path where that part is empty:
// "/home/user" gives "user", while "/" has no last part and so gives "/".
QString FolderName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

} // namespace

// Every place goes through add, so the order of the calls below is the order shown, and where two
// sources name the same folder the earlier one keeps its label.
std::vector<SavePlace> SavePlaces(const QString& home, const std::vector<platform::Volume>& volumes,
                                  const std::vector<SavePlace>& bookmarks) {
    std::vector<SavePlace> places;
    const auto add = [&places](const QString& label, const QString& path) {
        // Cleaning makes "/home/user/" and "/home/user" one path, so the duplicate check finds
        // them; an empty path stays empty and is dropped.
        const QString clean = QDir::cleanPath(path);
        const bool known = std::any_of(places.begin(), places.end(),
                                       [&](const SavePlace& place) { return place.path == clean; });
        if (!clean.isEmpty() && !known) {
            places.push_back({label, clean});
        }
    };
    // Home comes first, so a volume or bookmark for the same folder takes home's label rather than
    // its own.
    add(FolderName(home), home);
    // The name Qt's own file dialog gives the root.
    add(QCoreApplication::translate("QFileSystemModel", "Computer"), QStringLiteral("/"));
    for (const platform::Volume& volume : volumes) {
        // A volume with no label is named by the last part of its root, "/media/usb" giving "usb".
        add(volume.label.isEmpty() ? FolderName(volume.root) : volume.label, volume.root);
    }
    for (const SavePlace& bookmark : bookmarks) {
        add(bookmark.label, bookmark.path);
    }
    return places;
}

// Each line is trimmed and split at its first blank: before it the address, after it the label,
// inner blanks kept. Lines whose address is no valid local-file URL in strict mode are skipped.
std::vector<SavePlace> ReadBookmarks(const QByteArray& text) {
    std::vector<SavePlace> bookmarks;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        const qsizetype blank = trimmed.indexOf(' ');
        const QUrl address(QString::fromUtf8(blank < 0 ? trimmed : trimmed.left(blank)),
                           QUrl::StrictMode);
        // Remote addresses such as sftp ones fail isLocalFile and are skipped rather than offered
        // as folders.
        if (!address.isValid() || !address.isLocalFile()) {
            continue;
        }
        // The address holds the file system's bytes, which need not be UTF-8.
        const QString path = QFile::decodeName(
            QByteArray::fromPercentEncoding(address.path(QUrl::FullyEncoded).toLatin1()));
        // An address that decodes to no path at all gives no place.
        if (path.isEmpty()) {
            continue;
        }
        const QString label = blank < 0 ? QString() : QString::fromUtf8(trimmed.mid(blank + 1));
        bookmarks.push_back({label.isEmpty() ? FolderName(path) : label, path});
    }
    return bookmarks;
}

std::vector<SavePlace> DesktopSavePlaces() {
    QFile file(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/gtk-3.0/bookmarks"));
    // At most 1 MiB (1 << 20 bytes) of the file is read; a file that cannot be opened gives no
    // bookmarks and the other places are still returned.
    const std::vector<SavePlace> bookmarks = file.open(QIODevice::ReadOnly)
                                                 ? ReadBookmarks(file.read(1 << 20))
                                                 : std::vector<SavePlace>{};
    return SavePlaces(QDir::homePath(), platform::OfferedVolumes(platform::MountTable()),
                      bookmarks);
}

} // namespace quillon::dialogs
