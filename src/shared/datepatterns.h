// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

namespace quillon {

// The locale's short date as a QDateTime pattern, its year always written with four digits:
// a listing or a printed page may be read long after the century it was made in.
QString ShortDatePattern(const QLocale& locale);

// The locale's short time as a QDateTime pattern, with seconds after the minutes where the
// locale leaves them out.
QString TimePatternWithSeconds(const QLocale& locale);

// Calls fn(position, letter, count) for every run of one pattern letter outside quoted text.
template <typename Fn> void ForEachRun(const QString& pattern, Fn fn) {
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype close = pattern.indexOf(QLatin1Char('\''), i + 1);
            i = close < 0 ? pattern.size() : close + 1;
            continue;
        }
        qsizetype end = i + 1;
        while (end < pattern.size() && pattern.at(end) == c) {
            ++end;
        }
        if (c.isLetter()) {
            fn(i, c, end - i);
        }
        i = end;
    }
}

} // namespace quillon
