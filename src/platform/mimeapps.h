// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quillon::platform {

// A program that opens one file, as a desktop entry's Exec line gives it: the program, its own
// arguments, and the place among them where the file goes.
struct OpeningCommand {
    QString program;
    QStringList arguments; // without the file
    qsizetype fileIndex = 0;

    bool operator==(const OpeningCommand&) const = default;
    // The arguments with the file in its place.
    QStringList ArgumentsFor(const QString& file) const;
};

// The values a desktop entry's Exec line may ask for besides the file.
struct DesktopEntryValues {
    QString name;     // %c
    QString icon;     // %i: "--icon" and the icon
    QString location; // %k
};

// An Exec line (its value as the entry file has it) as a command for one file. The first of
// %f, %F, %u and %U takes the file (a local path serves for a URL); without one, the file goes
// last. %% is a percent sign; other field codes are dropped. Nothing for a line that does not
// parse (an unclosed quote, no program).
std::optional<OpeningCommand> CommandFromExec(const QString& exec,
                                              const DesktopEntryValues& values = {});

// The command of the user's default application for a MIME type, found as the desktop's own
// "xdg-mime query default" finds it: the [Default Applications] of the mimeapps.list files
// (desktop-specific ones first; user's configuration, system configuration, user's data,
// system data), then the older defaults.list and the mimeinfo.cache of each data directory.
// An application counts when its desktop entry is there, is not hidden, runs without a
// terminal and names a program that FindProgram finds; the program comes with its full path.
// Nothing when no application is set for the type.
std::optional<OpeningCommand> DefaultCommandFor(const QString& mimeType);

} // namespace quillon::platform
