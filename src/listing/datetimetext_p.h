// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/localtime.h"

#include <QLocale>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace quillon {

class ShortText;

// Date-and-time text of a listing: the locale's short date with a four-digit year, then its
// time with seconds, in local time. Made once per listing: the pattern is taken apart once and
// each time stamp is then written without QLocale's per-call parsing and time-zone lookups,
// which would cost more than reading the file system does.
class DateTimeText {
public:
    explicit DateTimeText(const QLocale& locale);

    // The QDateTime format pattern the text follows.
    static QString PatternFor(const QLocale& locale);

    // Appends the text of a time stamp in milliseconds since the epoch; nothing where its local
    // year lies outside the years 1 to 9999.
    void AppendTo(QString& out, qint64 msecsSinceEpoch) const;
    QString Text(qint64 msecsSinceEpoch) const;
    // Appends the text of a moment already in local time, as AppendTo writes it.
    void AppendLocal(QString& out, const platform::LocalTime& local) const;

private:
    enum class Kind {
        Literal,
        Day,       // d
        Day2,      // dd
        DayName,   // ddd, dddd
        Month,     // M
        Month2,    // MM
        MonthName, // MMM, MMMM
        Year2,     // yy
        Year4,     // yyyy
        Hour24,    // H, h without AM/PM
        Hour24Two, // HH, hh without AM/PM
        Hour12,    // h with AM/PM
        Hour12Two, // hh with AM/PM
        Minute,    // m
        Minute2,   // mm
        Second,    // s
        Second2,   // ss
        AmPmUpper, // AP, A
        AmPmLower, // ap, a
        Zone,      // t
    };
    struct Token {
        Kind kind;
        QString literal;
        bool longName = false;
    };

    void Compile(const QString& pattern);
    void AppendNumber(ShortText& out, int value, int minDigits) const;

    std::vector<Token> m_tokens;
    std::array<QString, 10> m_digits;
    // The digits as single UTF-16 units, where every digit of the locale is one.
    std::array<char16_t, 10> m_digitUnits{};
    bool m_digitsAreUnits = true;
    QString m_minus;
    std::array<QString, 8> m_shortDays;
    std::array<QString, 8> m_longDays;
    std::array<QString, 13> m_shortMonths;
    std::array<QString, 13> m_longMonths;
    // AM and PM upper case, then lower case.
    std::array<QString, 4> m_amPm;
};

// DateTimeText for the many stamps of one listing, on one thread: the local date and offset of
// the last day met are kept, so the stamps of that day (most files of a directory were written
// on few days) cost arithmetic, not a time-zone lookup each. A day whose offset changes (a
// daylight-saving day) is not kept; each of its stamps is converted on its own. A listing keeps
// one for each of its time fields, whose stamps follow each other from file to file.
class DayCachedDateTimeText {
public:
    explicit DayCachedDateTimeText(const DateTimeText& text) : m_text(text) {}

    // The same text as DateTimeText::AppendTo.
    void AppendTo(QString& out, qint64 msecsSinceEpoch);

private:
    std::optional<platform::LocalTime> ToLocalTime(qint64 seconds);

    const DateTimeText& m_text;
    // The seconds of the kept day, first to last, and the day's date and offset.
    qint64 m_dayFirst = 1;
    qint64 m_dayLast = 0;
    platform::LocalTime m_day;
    // The second last written and its text: the files of a directory were often written in
    // the same second, one after the other, and a stamp written again costs one copy.
    std::optional<qint64> m_lastSecond;
    QString m_lastText;
};

} // namespace quillon
