// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/volumes.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace quillon::dialogs {

// A folder the save dialog offers beside its list, to go to in one step.
struct SavePlace {
    QString label;
    QString path;
};

// The places in the order shown: the home folder, the whole file system, the volumes a user
// keeps files on, then the user's bookmarks. Each folder once.
std::vector<SavePlace> SavePlaces(const QString& home, const std::vector<platform::Volume>& volumes,
                                  const std::vector<SavePlace>& bookmarks);

// The folders of a desktop bookmarks file: one "file://" address a line, optionally followed by
// a blank and a label; other addresses (remote ones) are left out.
std::vector<SavePlace> ReadBookmarks(const QByteArray& text);

// The places of this user and this machine: the mounts, and the bookmarks the desktop keeps
// in gtk-3.0/bookmarks under the user's configuration folder, where that file is.
std::vector<SavePlace> DesktopSavePlaces();

} // namespace quillon::dialogs
