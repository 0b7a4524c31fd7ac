// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/datetimetext_p.h"

#include "listing/shorttext_p.h"

#include "platform/localtime.h"
#include "shared/datepatterns.h"

#include <algorithm>
#include <cstring>

namespace quillon {

// A short date, one blank, then a time that shows seconds, each as the locale writes it.
QString DateTimeText::PatternFor(const QLocale& locale) {
    return ShortDatePattern(locale) + QLatin1Char(' ') + TimePatternWithSeconds(locale);
}

// Every text the locale would give is looked up once here, so formatting a time does no locale
// lookups; days and months are stored by their number, 1 to 7 and 1 to 12.
DateTimeText::DateTimeText(const QLocale& locale) {
    for (int digit = 0; digit < 10; ++digit) {
        const QString text = locale.toString(digit);
        m_digits[static_cast<std::size_t>(digit)] = text;
        // Where each digit is one UTF-16 unit, AppendNumber can add plain units; one wider digit
        // turns that off for all ten.
        if (text.size() == 1) {
            m_digitUnits[static_cast<std::size_t>(digit)] = text.at(0).unicode();
        } else {
            m_digitsAreUnits = false;
        }
    }
    m_minus = locale.negativeSign();
    for (int day = 1; day <= 7; ++day) {
        m_shortDays[static_cast<std::size_t>(day)] = locale.dayName(day, QLocale::ShortFormat);
        m_longDays[static_cast<std::size_t>(day)] = locale.dayName(day, QLocale::LongFormat);
    }
    for (int month = 1; month <= 12; ++month) {
        m_shortMonths[static_cast<std::size_t>(month)] =
            locale.monthName(month, QLocale::ShortFormat);
        m_longMonths[static_cast<std::size_t>(month)] =
            locale.monthName(month, QLocale::LongFormat);
    }
    // The order is kept by AppendLocal: index 0 and 1 for "A", 2 and 3 for "a", morning first.
    m_amPm = {locale.amText().toUpper(), locale.pmText().toUpper(), locale.amText().toLower(),
              locale.pmText().toLower()};
    Compile(PatternFor(locale));
}

// The first pass finds whether the pattern has an am/pm marker anywhere, since an "h" before it
// must already know that it counts to twelve.
void DateTimeText::Compile(const QString& pattern) {
    bool hasAmPm = false;
    ForEachRun(pattern, [&](qsizetype, QChar letter, qsizetype) {
        hasAmPm = hasAmPm || letter == QLatin1Char('a') || letter == QLatin1Char('A');
    });

    // Neighbouring literal texts become one token, so each is added to the output in one step.
    auto literal = [this](const QString& text) {
        if (!m_tokens.empty() && m_tokens.back().kind == Kind::Literal) {
            m_tokens.back().literal += text;
        } else {
            m_tokens.push_back({Kind::Literal, text});
        }
    };

    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        // A quote pair with nothing between gives one quote; a quote never closed takes the rest
        // of the pattern as text.
        if (c == QLatin1Char('\'')) {
            // Quoted text; two quotes stand for one.
            qsizetype close = pattern.indexOf(QLatin1Char('\''), i + 1);
            if (close < 0) {
                close = pattern.size();
            }
            literal(close == i + 1 ? QStringLiteral("'") : pattern.mid(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        // count is the run of one letter; each case may cut it to what it uses, and the letters
        // left over are read again as a new run, so "ddddd" gives a long day name and then a day
        // number.
        qsizetype count = 1;
        while (i + count < pattern.size() && pattern.at(i + count) == c) {
            ++count;
        }
        switch (c.unicode()) {
        case 'd':
            // "d" and "dd" are numbers, "ddd" a short name, "dddd" a long one: the third field
            // marks the long name.
            count = std::min<qsizetype>(count, 4);
            m_tokens.push_back({count == 1   ? Kind::Day
                                : count == 2 ? Kind::Day2
                                             : Kind::DayName,
                                {},
                                count == 4});
            break;
        case 'M':
            count = std::min<qsizetype>(count, 4);
            m_tokens.push_back({count == 1   ? Kind::Month
                                : count == 2 ? Kind::Month2
                                             : Kind::MonthName,
                                {},
                                count == 4});
            break;
        case 'y':
            // "yyy" gives a two-digit year and leaves one "y", which, like a lone "y", is written
            // as the letter itself.
            if (count >= 4) {
                count = 4;
                m_tokens.push_back({Kind::Year4, {}});
            } else if (count >= 2) {
                count = 2;
                m_tokens.push_back({Kind::Year2, {}});
            } else {
                literal(QString(c));
            }
            break;
        case 'h':
            count = std::min<qsizetype>(count, 2);
            // Without "a" or "A" in the pattern, "h" counts 0 to 23 like "H".
            m_tokens.push_back({hasAmPm ? (count == 1 ? Kind::Hour12 : Kind::Hour12Two)
                                        : (count == 1 ? Kind::Hour24 : Kind::Hour24Two),
                                {}});
            break;
        case 'H':
            count = std::min<qsizetype>(count, 2);
            m_tokens.push_back({count == 1 ? Kind::Hour24 : Kind::Hour24Two, {}});
            break;
        case 'm':
            count = std::min<qsizetype>(count, 2);
            m_tokens.push_back({count == 1 ? Kind::Minute : Kind::Minute2, {}});
            break;
        case 's':
            count = std::min<qsizetype>(count, 2);
            m_tokens.push_back({count == 1 ? Kind::Second : Kind::Second2, {}});
            break;
        case 'A':
        case 'a': {
            const bool upper = c == QLatin1Char('A');
            count = 1;
            // "AP" or "ap" is one marker; a lone "A" or "a" is one too.
            if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char(upper ? 'P' : 'p')) {
                count = 2;
            }
            m_tokens.push_back({upper ? Kind::AmPmUpper : Kind::AmPmLower, {}});
            break;
        }
        case 't':
            count = 1;
            m_tokens.push_back({Kind::Zone, {}});
            break;
        default:
            // Anything else, such as ":" or "/", is copied as the run it is.
            literal(QString(count, c));
            break;
        }
        i += count;
    }
}

// Digits are taken lowest first into the buffer, then padded with the locale's zero up to
// minDigits and written highest first: 7 with minDigits 2 gives "07", 2026 with 2 gives "2026".
void DateTimeText::AppendNumber(ShortText& out, int value, int minDigits) const {
    if (value < 0) {
        out.Add(m_minus);
        value = -value;
    }
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>(value % 10);
        value /= 10;
    } while (value > 0);
    if (m_digitsAreUnits) {
        for (int pad = count; pad < minDigits; ++pad) {
            out.Add(m_digitUnits[0]);
        }
        while (count > 0) {
            out.Add(m_digitUnits[static_cast<std::size_t>(digits[--count])]);
        }
        return;
    }
    for (int pad = count; pad < minDigits; ++pad) {
        out.Add(m_digits[0]);
    }
    while (count > 0) {
        out.Add(m_digits[static_cast<std::size_t>(digits[--count])]);
    }
}

void DateTimeText::AppendTo(QString& out, qint64 msecsSinceEpoch) const {
    // Division rounds toward zero, so a negative remainder steps back one second: -1500 ms gives
    // -1 and then -2, the second that moment lies in.
    qint64 seconds = msecsSinceEpoch / 1000;
    if (msecsSinceEpoch % 1000 < 0) {
        --seconds;
    }
    // Where the time cannot be converted or its year is not one shown, nothing is appended and out
    // is left as it was.
    const auto time = platform::ToLocalTime(seconds);
    // A year of more than four digits, or before year 1, would be written as a wrong date.
    if (!time || !platform::IsShownYear(time->year)) {
        return;
    }
    AppendLocal(out, *time);
}

void DateTimeText::AppendLocal(QString& text, const platform::LocalTime& local) const {
    // The year is checked here too, because DayCachedDateTimeText calls this directly with times
    // it converted itself.
    if (!platform::IsShownYear(local.year)) {
        return;
    }
    // The pieces gather in a ShortText and reach text in one append at the end.
    ShortText out;
    const int year = local.year;
    const int hour = local.hour;
    for (const Token& token : m_tokens) {
        switch (token.kind) {
        case Kind::Literal:
            out.Add(token.literal);
            break;
        case Kind::Day:
            AppendNumber(out, local.day, 1);
            break;
        case Kind::Day2:
            AppendNumber(out, local.day, 2);
            break;
        case Kind::DayName: {
            const auto day = static_cast<std::size_t>(local.weekday);
            out.Add(token.longName ? m_longDays[day] : m_shortDays[day]);
            break;
        }
        case Kind::Month:
            AppendNumber(out, local.month, 1);
            break;
        case Kind::Month2:
            AppendNumber(out, local.month, 2);
            break;
        case Kind::MonthName: {
            const auto month = static_cast<std::size_t>(local.month);
            out.Add(token.longName ? m_longMonths[month] : m_shortMonths[month]);
            break;
        }
        case Kind::Year2:
            // Year 2005 gives 5, padded to "05".
            AppendNumber(out, year % 100, 2);
            break;
        case Kind::Year4:
            AppendNumber(out, year, 4);
            break;
        case Kind::Hour24:
            AppendNumber(out, hour, 1);
            break;
        case Kind::Hour24Two:
            AppendNumber(out, hour, 2);
            break;
        case Kind::Hour12:
        case Kind::Hour12Two: {
            // Hour 0 shows as 12, 12 as 12, 13 as 1.
            const int twelve = hour % 12 == 0 ? 12 : hour % 12;
            AppendNumber(out, twelve, token.kind == Kind::Hour12 ? 1 : 2);
            break;
        }
        case Kind::Minute:
            AppendNumber(out, local.minute, 1);
            break;
        case Kind::Minute2:
            AppendNumber(out, local.minute, 2);
            break;
        case Kind::Second:
            AppendNumber(out, local.second, 1);
            break;
        case Kind::Second2:
            AppendNumber(out, local.second, 2);
            break;
        case Kind::AmPmUpper:
            // Hours 0 to 11 take the morning text, 12 to 23 the afternoon one.
            out.Add(m_amPm[hour < 12 ? 0 : 1]);
            break;
        case Kind::AmPmLower:
            out.Add(m_amPm[hour < 12 ? 2 : 3]);
            break;
        case Kind::Zone:
            // A time with no zone abbreviation shows nothing for "t".
            if (local.zone) {
                out.Add(QString::fromLocal8Bit(local.zone));
            }
            break;
        }
    }
    out.AppendTo(text);
}

QString DateTimeText::Text(qint64 msecsSinceEpoch) const {
    QString text;
    AppendTo(text, msecsSinceEpoch);
    return text;
}

namespace {

constexpr qint64 kSecondsPerDay = 86400;

// Equal offsets, and zone names that are the same pointer (both null included) or the same text.
bool SameZone(const platform::LocalTime& a, const platform::LocalTime& b) {
    return a.utcOffset == b.utcOffset &&
           (a.zone == b.zone || (a.zone && b.zone && std::strcmp(a.zone, b.zone) == 0));
}

} // namespace

// Inside the kept day the date and zone are copied and the clock is worked out from the seconds
// past its first second: 45296 seconds in gives 12:34:56.
std::optional<platform::LocalTime> DayCachedDateTimeText::ToLocalTime(qint64 seconds) {
    if (seconds >= m_dayFirst && seconds <= m_dayLast) {
        platform::LocalTime local = m_day;
        const qint64 into = seconds - m_dayFirst;
        local.hour = static_cast<int>(into / 3600);
        local.minute = static_cast<int>(into / 60 % 60);
        local.second = static_cast<int>(into % 60);
        return local;
    }
    const auto local = platform::ToLocalTime(seconds);
    if (!local) {
        return local;
    }
    // The day is kept only when its first and last second have the moment's offset and zone
    // and read 00:00:00 and 23:59:59 of its date: then no change of offset falls within it,
    // and a second of it lies that many seconds after its midnight.
    const qint64 first = seconds - (local->hour * 3600 + local->minute * 60 + local->second);
    // Example: 10:00:05 local gives first as 36005 seconds earlier, and last 86399 seconds after
    // first; on a day where the offset changes, start or end fails the test below and nothing is
    // kept, so each of its seconds is converted in full.
    const qint64 last = first + kSecondsPerDay - 1;
    const auto start = platform::ToLocalTime(first);
    const auto end = platform::ToLocalTime(last);
    const auto sameDay = [&](const platform::LocalTime& other) {
        return other.year == local->year && other.month == local->month &&
               other.day == local->day && SameZone(other, *local);
    };
    if (start && end && sameDay(*start) && sameDay(*end) && start->hour == 0 &&
        start->minute == 0 && start->second == 0 && end->hour == 23 && end->minute == 59 &&
        end->second == 59) {
        m_dayFirst = first;
        m_dayLast = last;
        m_day = *local;
    }
    return local;
}

// Text is made again only when the second changes; calls within the same second reuse the text
// last made, and a second that cannot be converted keeps an empty text.
void DayCachedDateTimeText::AppendTo(QString& out, qint64 msecsSinceEpoch) {
    qint64 seconds = msecsSinceEpoch / 1000;
    if (msecsSinceEpoch % 1000 < 0) {
        --seconds;
    }
    if (seconds != m_lastSecond) {
        m_lastText.resize(0);
        if (const auto local = ToLocalTime(seconds)) {
            m_text.AppendLocal(m_lastText, *local);
        }
        m_lastSecond = seconds;
    }
    out += m_lastText;
}

} // namespace quillon
