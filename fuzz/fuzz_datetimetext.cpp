// The listing's date-and-time text over any stamp, in any locale Qt knows and in zones ahead of
// and behind UTC: within the years 1 to 9999 it reads exactly as QLocale writes the same pattern,
// outside them it is empty. Also the pattern helpers: ForEachRun over any pattern, and the
// four-digit year and the seconds that ShortDatePattern and TimePatternWithSeconds promise.
// Input: two bytes choosing the locale, one the zone, eight of the stamp, then a pattern as
// UTF-16 code units (little-endian).

#include "listing/datetimetext.h"
#include "shared/datepatterns.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>

namespace {

struct Zone {
    const char* tz; // POSIX: "XXX-14" is 14 hours ahead of UTC
    int offsetSeconds;
};

constexpr Zone kZones[] = {
    {"UTC0", 0},
    {"XXX-14", 14 * 3600},
    {"YYY+12", -12 * 3600},
    {"IST-5:30", 5 * 3600 + 1800},
    {"NPT-5:45", 5 * 3600 + 2700},
    {"NST+3:30", -(3 * 3600 + 1800)},
};

// Well inside QDateTime's range, and beyond the years 1 to 9999 in every zone.
constexpr qint64 kComparableFrom = -62135596800000 - 3 * 86400000LL;
constexpr qint64 kComparableTo = 253402300799999 + 3 * 86400000LL;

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 11) {
        return 0;
    }
    const qsizetype localeIndex = (data[0] | (data[1] << 8)) % Locales().size();
    const Zone& zone = kZones[data[2] % std::size(kZones)];
    qint64 stamp = 0;
    std::memcpy(&stamp, data + 3, sizeof stamp);
    QString pattern;
    for (std::size_t i = 11; i + 1 < size; i += 2) {
        pattern += QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    CheckRuns(pattern);

    const QLocale& locale = Locales()[localeIndex];
    CheckLocalePatterns(locale);

    setenv("TZ", zone.tz, 1);
    tzset();
    const QString text = TextFor(localeIndex).Text(stamp);
    if (stamp < kComparableFrom || stamp > kComparableTo) {
        if (!text.isEmpty()) {
            Fail("text for a stamp far outside the years 1 to 9999", text);
        }
        return 0;
    }
    const QDateTime local =
        QDateTime::fromMSecsSinceEpoch(stamp, Qt::OffsetFromUTC, zone.offsetSeconds);
    const int year = local.date().year();
    if (year < 1 || year > 9999) {
        if (!text.isEmpty()) {
            Fail("text outside the years 1 to 9999", text);
        }
        return 0;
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
        return 0;
    }
    const QString expected = locale.toString(local, datePattern);
    if (text != expected) {
        Fail("text differs from QLocale's",
             locale.name() + QLatin1String(": ") + text + QLatin1String(" / ") + expected);
    }
    return 0;
}
