// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/isotimetext_p.h"

#include "platform/localtime.h"

namespace quillon {
namespace {

using platform::Timestamp;

constexpr qint64 kSecondsPerDay = 86400;
// Offsets change on the quarter hour or at least that far apart, in every zone since standard
// times began; a quarter whose two ends disagree is asked about second by second.
constexpr qint64 kOffsetSpan = 900;
constexpr std::size_t kMaxCachedOffsets = 1 << 16;

qint64 FloorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The date of a day counted from 1970-01-01 in the proleptic Gregorian calendar.
void CivilFromDays(qint64 days, qint64& year, int& month, int& day) {
    days += 719468;
    const qint64 era = FloorDiv(days, 146097);
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

void Digits(QByteArray& out, qint64 value, int width) {
    char buffer[24];
    int at = sizeof buffer;
    do {
        buffer[--at] = static_cast<char>('0' + value % 10);
        value /= 10;
        --width;
    } while (value > 0 || width > 0);
    out.append(buffer + at, qsizetype(sizeof buffer) - at);
}

} // namespace

std::optional<long> IsoTimeText::OffsetAt(qint64 seconds) {
    const auto offsetOf = [](qint64 moment) -> std::optional<long> {
        const std::optional<platform::LocalTime> local = platform::ToLocalTime(moment);
        if (!local) {
            return std::nullopt;
        }
        return local->utcOffset;
    };
    const qint64 span = FloorDiv(seconds, kOffsetSpan);
    if (const auto known = m_offsets.find(span); known != m_offsets.end()) {
        return known->second;
    }
    const std::optional<long> first = offsetOf(span * kOffsetSpan);
    const std::optional<long> last = offsetOf(span * kOffsetSpan + kOffsetSpan - 1);
    if (!first || !last || *first != *last) {
        return offsetOf(seconds);
    }
    if (m_offsets.size() >= kMaxCachedOffsets) {
        m_offsets.clear();
    }
    m_offsets.emplace(span, *first);
    return first;
}

void IsoTimeText::AppendTo(QByteArray& out, const Timestamp& stamp) {
    // Far beyond any year written with four digits, and safe from overflow below.
    constexpr qint64 kFar = qint64(1) << 40;
    if (stamp.seconds < -kFar || stamp.seconds > kFar) {
        return;
    }
    const std::optional<long> offset = OffsetAt(stamp.seconds);
    if (!offset) {
        return;
    }
    // RFC 3339 offsets are whole minutes: a local mean time's offset in seconds would make the
    // stamp unreadable (or, cut, wrong), so such a moment is written in UTC.
    const bool universal = *offset % 60 != 0;
    const long east = universal ? 0 : *offset;
    const qint64 local = stamp.seconds + east;
    const qint64 days = FloorDiv(local, kSecondsPerDay);
    const qint64 second = local - days * kSecondsPerDay;
    qint64 year = 0;
    int month = 0;
    int day = 0;
    CivilFromDays(days, year, month, day);
    if (year < 1 || year > 9999) {
        return;
    }
    Digits(out, year, 4);
    out.append('-');
    Digits(out, month, 2);
    out.append('-');
    Digits(out, day, 2);
    out.append('T');
    Digits(out, second / 3600, 2);
    out.append(':');
    Digits(out, second / 60 % 60, 2);
    out.append(':');
    Digits(out, second % 60, 2);
    const int nanos = stamp.nanoseconds;
    if (nanos != 0) {
        out.append('.');
        if (nanos % 1000000 == 0) {
            Digits(out, nanos / 1000000, 3);
        } else if (nanos % 1000 == 0) {
            Digits(out, nanos / 1000, 6);
        } else {
            Digits(out, nanos, 9);
        }
    }
    if (universal) {
        out.append('Z');
        return;
    }
    const long magnitude = east < 0 ? -east : east;
    out.append(east < 0 ? '-' : '+');
    Digits(out, magnitude / 3600, 2);
    out.append(':');
    Digits(out, magnitude / 60 % 60, 2);
}

} // namespace quillon
