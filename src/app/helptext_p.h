// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace quillon {

// The widest line of the help, so that it reads whole in an 80-column terminal and the man
// page written from it breaks no line.
inline constexpr qsizetype kHelpWidth = 79;

// The help in the interface language, made from the option table, the listing options and the
// format table: usage, options, formats, records, totals, listing options, exit status,
// examples. Ends with a line break.
QString HelpText();

// The version and licence in the interface language; ends with a line break.
QString VersionText();

// Appends text wrapped at kHelpWidth, each line from the column indent on; a line break in the
// text starts a new line.
void AppendWrapped(QString& out, const QString& text, qsizetype indent);

// Appends a help entry: term from the third column, description from the 21st on, wrapped; a
// term too long for that has its description start on the next line.
void AppendEntry(QString& out, const QString& term, const QString& description);

} // namespace quillon
