// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

#include <utility>

namespace quillon {

// What the pane calls a word, for a double click, Ctrl with the arrow keys and assistive tools
// alike: a run of letters, digits, marks and underscores. A run of blanks and a run of any other
// characters (dots, dashes, brackets) are units of their own, so a double click on "file_1.txt"
// takes "file_1" and Ctrl+Right stops at the dot. Words never cross a line break: each function
// works on the text of one line, columns counting its UTF-16 units.

// The run that holds the character at `column`, as [first, second); column < line.size().
std::pair<qsizetype, qsizetype> WordAt(QStringView line, qsizetype column);

// Where Ctrl+Right goes from `column`: past the run it stands in, unless that is blanks, and past
// the blanks after it; at most line.size().
qsizetype NextWordStart(QStringView line, qsizetype column);

// Where Ctrl+Left goes from `column`: back over blanks, then to the start of the run before.
qsizetype PreviousWordStart(QStringView line, qsizetype column);

} // namespace quillon
