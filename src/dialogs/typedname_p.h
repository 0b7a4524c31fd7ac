// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace quillon::dialogs {

// What the text in the save dialog's name field asks for once it is confirmed, as the save
// dialogs of Linux desktops read it: "~" and "~/..." stand for the home folder, a relative
// name is taken in the shown folder, a name ending in "/" is a folder, a last part with "*" or
// "?" is a pattern for the list, and a text of blanks alone is no name at all. Other blanks
// belong to the name, which may begin or end with them.
struct TypedName {
    enum class Kind {
        Nothing, // nothing but blanks
        Path,    // a file to save to, or a folder to open where one is there
        Folder,  // a folder to open: the text ended in "/"
        Pattern, // show the folder with only the names that match the patterns
    };
    Kind kind = Kind::Nothing;
    // The full path, cleaned; for a pattern the folder it applies in.
    QString path;
    // The patterns of a Pattern, separated by ";" in the text.
    QStringList patterns;
};

TypedName ReadTypedName(const QString& typed, const QString& directory, const QString& home);

} // namespace quillon::dialogs
