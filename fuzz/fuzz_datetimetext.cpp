// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The date fields as the listing writes them: DayCachedDateTimeText, which keeps the local day
// it last met and writes the stamps of that day by arithmetic, must write exactly what
// DateTimeText writes for each stamp, whatever stamps came before, in any locale Qt knows and in
// zones with and without daylight-saving changes. DateTimeText is held to QLocale in turn: within
// the years 1 to 9999 it reads as QLocale writes the same pattern, outside them it is empty.
// Also the pattern helpers: ForEachRun over any pattern, and the four-digit year and the seconds
// that ShortDatePattern and TimePatternWithSeconds promise.
// Input: two bytes choosing the locale, one the zone, one the number of stamps; then per stamp
// one byte and eight of a value: an odd byte makes the value the stamp itself, an even one a step
// of up to four days from the stamp before, so that days are met, kept, left and met again; the
// rest is a pattern as UTF-16 code units (little-endian).

#include "listing/datetimetext_p.h"
#include "shared/datepatterns.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <optional>

namespace {

struct Zone {
    const char* tz;
    // For a zone of a fixed offset, its offset; QLocale writes the stamp shifted by it.
    std::optional<int> offsetSeconds;
};

const Zone kZones[] = {
    {"UTC0", 0},
    {"XXX-14", 14 * 3600},
    {"YYY+12", -12 * 3600},
    {"IST-5:30", 5 * 3600 + 1800},
    {"NPT-5:45", 5 * 3600 + 2700},
    {"NST+3:30", -(3 * 3600 + 1800)},
    // Days whose offset changes, by an hour or half of one, and a day a zone skipped.
    {"Europe/Berlin", std::nullopt},
    {"America/New_York", std::nullopt},
    {"Australia/Lord_Howe", std::nullopt},
    {"Pacific/Apia", std::nullopt},
    {"CET-1CEST,M3.5.0,M10.5.0/3", std::nullopt},
};

constexpr qint64 kDayMs = 86400000;
// Well inside QDateTime's range, and beyond the years 1 to 9999 in every zone.
constexpr qint64 kComparableFrom = -62135596800000 - 3 * kDayMs;
constexpr qint64 kComparableTo = 253402300799999 + 3 * kDayMs;

[[noreturn]] void Fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

const QList<QLocale>& Locales() {
    static const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    return locales;
}

// One text maker per locale, made when the locale is first drawn, as a listing makes one.
const quillon::DateTimeText& TextFor(qsizetype index) {
    static std::map<qsizetype, std::unique_ptr<quillon::DateTimeText>> made;
    std::unique_ptr<quillon::DateTimeText>& text = made[index];
    if (!text) {
        text = std::make_unique<quillon::DateTimeText>(Locales()[index]);
    }
    return *text;
}

void CheckRuns(const QString& pattern) {
    qsizetype end = 0;
    quillon::ForEachRun(pattern, [&](qsizetype at, QChar letter, qsizetype count) {
        if (at < end || count < 1 || at + count > pattern.size() || !letter.isLetter()) {
            Fail("run out of place", pattern);
        }
        for (qsizetype i = at; i < at + count; ++i) {
            if (pattern[i] != letter) {
                Fail("run of mixed letters", pattern);
            }
        }
        if (at + count < pattern.size() && pattern[at + count] == letter) {
            Fail("run cut short", pattern);
        }
        end = at + count;
    });
}

void CheckLocalePatterns(const QLocale& locale) {
    const QString date = quillon::ShortDatePattern(locale);
    quillon::ForEachRun(date, [&](qsizetype, QChar letter, qsizetype count) {
        if (letter == QLatin1Char('y') && count != 4) {
            Fail("year not of four digits", locale.name() + QLatin1Char(' ') + date);
        }
    });
    const QString time = quillon::TimePatternWithSeconds(locale);
    bool minutes = false;
    bool seconds = false;
    quillon::ForEachRun(time, [&](qsizetype, QChar letter, qsizetype) {
        minutes = minutes || letter == QLatin1Char('m');
        seconds = seconds || letter == QLatin1Char('s');
    });
    if (minutes && !seconds) {
        Fail("time without seconds", locale.name() + QLatin1Char(' ') + time);
    }
}

// DateTimeText against QLocale, for a zone of a fixed offset.
void CheckAgainstQLocale(const QLocale& locale, const quillon::DateTimeText& dates, qint64 stamp,
                         int offsetSeconds) {
    const QString text = dates.Text(stamp);
    if (stamp < kComparableFrom || stamp > kComparableTo) {
        if (!text.isEmpty()) {
            Fail("text for a stamp far outside the years 1 to 9999", text);
        }
        return;
    }
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(stamp, Qt::OffsetFromUTC, offsetSeconds);
    const int year = local.date().year();
    if (year < 1 || year > 9999) {
        if (!text.isEmpty()) {
            Fail("text outside the years 1 to 9999", text);
        }
        return;
    }
    const QString datePattern = quillon::DateTimeText::PatternFor(locale);
    bool zoneInPattern = false;
    quillon::ForEachRun(datePattern, [&](qsizetype, QChar letter, qsizetype) {
        zoneInPattern = zoneInPattern || letter == QLatin1Char('t');
    });
    if (zoneInPattern) {
        // QLocale names a fixed offset otherwise than the C library names the zone.
        if (text.isEmpty()) {
            Fail("no text within the years 1 to 9999", locale.name());
        }
        return;
    }
    const QString expected = locale.toString(local, datePattern);
    if (text != expected) {
        Fail("text differs from QLocale's",
             locale.name() + QLatin1String(": ") + text + QLatin1String(" / ") + expected);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kHead = 4;
    constexpr std::size_t kStamp = 9;
    if (size < kHead + kStamp) {
        return 0;
    }
    const qsizetype localeIndex = (data[0] | (data[1] << 8)) % Locales().size();
    const Zone& zone = kZones[data[2] % std::size(kZones)];
    const std::size_t stamps = std::min<std::size_t>(data[3], (size - kHead) / kStamp);
    const std::uint8_t* patternData = data + kHead + stamps * kStamp;
    QString pattern;
    for (const std::uint8_t* at = patternData; at + 1 < data + size; at += 2) {
        pattern += QChar(static_cast<char16_t>(at[0] | (at[1] << 8)));
    }
    CheckRuns(pattern);

    const QLocale& locale = Locales()[localeIndex];
    CheckLocalePatterns(locale);

    setenv("TZ", zone.tz, 1);
    tzset();
    const quillon::DateTimeText& dates = TextFor(localeIndex);
    // A new cache per input: the day it keeps belongs to the zone it was made in.
    quillon::DayCachedDateTimeText cached(dates);
    // One text for all stamps, as a listing appends its fields to one chunk.
    QString text = QStringLiteral("line\t");
    qint64 stamp = 0;
    for (std::size_t i = 0; i < stamps; ++i) {
        const std::uint8_t* record = data + kHead + i * kStamp;
        qint64 value = 0;
        std::memcpy(&value, record + 1, sizeof value);
        if (i == 0 || (record[0] & 1) != 0) {
            stamp = value;
        } else {
            // A step of up to four days either way, without overflow at the ends.
            const qint64 step = value % (4 * kDayMs);
            const bool fits = step >= 0 ? stamp <= std::numeric_limits<qint64>::max() - step
                                        : stamp >= std::numeric_limits<qint64>::min() - step;
            stamp = fits ? stamp + step : value;
        }
        const qsizetype start = text.size();
        cached.AppendTo(text, stamp);
        const QString expected = dates.Text(stamp);
        if (QStringView(text).sliced(start) != expected) {
            Fail("the day cache differs", QStringLiteral("%1 %2, %3 ms: %4 / %5")
                                              .arg(locale.name(), QLatin1String(zone.tz))
                                              .arg(stamp)
                                              .arg(text.sliced(start), expected));
        }
        if (i == 0 && zone.offsetSeconds) {
            CheckAgainstQLocale(locale, dates, stamp, *zone.offsetSeconds);
        }
    }
    return 0;
}
