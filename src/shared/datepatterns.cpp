// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shared/datepatterns.h"

namespace quillon {
namespace {

QString WithFourDigitYear(const QString& date) {
    QString result = date;
    qsizetype shift = 0;
    ForEachRun(date, [&](qsizetype at, QChar letter, qsizetype count) {
        if (letter == QLatin1Char('y') && count != 4) {
            // Run positions refer to the unchanged date, so shift adds how far earlier
            // replacements moved them; "d/M/yy" swaps the two y at 4 for four, making shift 2.
            result.replace(at + shift, count, QStringLiteral("yyyy"));
            shift += 4 - count;
        }
    });
    return result;
}

QString WithSeconds(const QString& time) {
    bool hasSeconds = false;
    qsizetype minutesEnd = -1;
    qsizetype minutesStart = -1;
    ForEachRun(time, [&](qsizetype at, QChar letter, qsizetype count) {
        if (letter == QLatin1Char('s')) {
            hasSeconds = true;
        } else if (letter == QLatin1Char('m')) {
            // Each run of m overwrites these, so a later minutes run wins over an earlier one.
            minutesStart = at;
            minutesEnd = at + count;
        }
    });
    // A pattern with seconds, or without minutes to follow, is returned as it was.
    if (hasSeconds || minutesEnd < 0) {
        return time;
    }
    // Seconds follow the minutes with the separator that stands before the minutes.
    QChar separator = QLatin1Char(':');
    if (minutesStart > 0) {
        const QChar before = time.at(minutesStart - 1);
        // Only punctuation before the minutes is reused; a letter, digit, blank or quote there
        // leaves the colon.
        if (!before.isLetterOrNumber() && !before.isSpace() && before != QLatin1Char('\'')) {
            separator = before;
        }
    }
    QString result = time;
    // Inserting at the minutes' end keeps what follows: "h.mm AP" becomes "h.mm.ss AP".
    result.insert(minutesEnd, separator + QStringLiteral("ss"));
    return result;
}

} // namespace

QString ShortDatePattern(const QLocale& locale) {
    return WithFourDigitYear(locale.dateFormat(QLocale::ShortFormat));
}

QString TimePatternWithSeconds(const QLocale& locale) {
    return WithSeconds(locale.timeFormat(QLocale::ShortFormat));
}

} // namespace quillon
