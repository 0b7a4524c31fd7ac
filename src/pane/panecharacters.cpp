// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/panecharacters.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace quillon {
namespace {

// Characters longer than this are rare; a longer one widens the look until it is whole.
constexpr qsizetype kFirstLook = 64;

// [from, to) of the line around the column, not splitting a surrogate pair at its start.
QStringView Around(QStringView line, qsizetype column, qsizetype reach, qsizetype* from) {
    qsizetype start = std::max<qsizetype>(0, column - reach);
    if (start > 0 && line.at(start).isLowSurrogate()) {
        --start;
    }
    const qsizetype end = std::min(line.size(), column + reach);
    *from = start;
    return line.mid(start, end - start);
}

} // namespace

qsizetype NextCharacterStart(QStringView line, qsizetype column) {
    column = std::clamp<qsizetype>(column, 0, line.size());
    for (qsizetype reach = kFirstLook;; reach *= 2) {
        if (column >= line.size()) {
            return line.size();
        }
        qsizetype from = 0;
        const QStringView part = Around(line, column, reach, &from);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, part);
        finder.setPosition(column - from);
        const qsizetype next = finder.toNextBoundary();
        const bool wholeLineSeen = from + part.size() >= line.size();
        if (next > 0 && (next < part.size() || wholeLineSeen)) {
            return from + next;
        }
        if (wholeLineSeen) {
            return line.size();
        }
    }
}

qsizetype PreviousCharacterStart(QStringView line, qsizetype column) {
    column = std::clamp<qsizetype>(column, 0, line.size());
    for (qsizetype reach = kFirstLook;; reach *= 2) {
        if (column <= 0) {
            return 0;
        }
        qsizetype from = 0;
        const QStringView part = Around(line, column, reach, &from);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, part);
        finder.setPosition(column - from);
        const qsizetype previous = finder.toPreviousBoundary();
        if (previous > 0 || from == 0) {
            return from + std::max<qsizetype>(previous, 0);
        }
    }
}

} // namespace quillon
