// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/panewords_p.h"

#include <QChar>

#include <algorithm>

namespace quillon {
namespace {

enum class CharClass { Blank, Word, Other };

// Blanks are tested first, so a space that is also another class still counts as blank.
CharClass ClassOf(QChar c) {
    if (c.isSpace()) {
        return CharClass::Blank;
    }
    // Either half of a pair outside the BMP counts as a letter: names hold such letters.
    if (c.isLetterOrNumber() || c.isMark() || c.isSurrogate() || c == u'_') {
        return CharClass::Word;
    }
    return CharClass::Other;
}

} // namespace

std::pair<qsizetype, qsizetype> WordAt(QStringView line, qsizetype column) {
    if (line.isEmpty()) {
        return {0, 0};
    }
    // A column at or past the end falls back onto the last unit: "ab c" at column 4 gives {3, 4}.
    column = std::clamp<qsizetype>(column, 0, line.size() - 1);
    const CharClass kind = ClassOf(line.at(column));
    qsizetype start = column;
    while (start > 0 && ClassOf(line.at(start - 1)) == kind) {
        --start;
    }
    qsizetype end = column + 1;
    while (end < line.size() && ClassOf(line.at(end)) == kind) {
        ++end;
    }
    return {start, end};
}

qsizetype NextWordStart(QStringView line, qsizetype column) {
    const qsizetype size = line.size();
    column = std::clamp<qsizetype>(column, 0, size);
    // A column inside a non-blank run first moves to that run's end: in "foo  bar", column 1 goes
    // to 3, then the blanks take it to 5.
    if (column < size && ClassOf(line.at(column)) != CharClass::Blank) {
        column = WordAt(line, column).second;
    }
    while (column < size && ClassOf(line.at(column)) == CharClass::Blank) {
        ++column;
    }
    return column;
}

qsizetype PreviousWordStart(QStringView line, qsizetype column) {
    column = std::clamp<qsizetype>(column, 0, line.size());
    // Blanks before the column are skipped first, then the run before them is left at its start:
    // in "foo  bar", column 5 goes to 3, then to 0.
    while (column > 0 && ClassOf(line.at(column - 1)) == CharClass::Blank) {
        --column;
    }
    if (column > 0) {
        column = WordAt(line, column - 1).first;
    }
    return column;
}

} // namespace quillon
