// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <optional>

namespace quillon::platform {

// A moment as the local calendar and clock show it, in the system's time zone.
struct LocalTime {
    int year = 0;
    int month = 0;   // 1 to 12
    int day = 0;     // 1 to 31
    int weekday = 0; // Monday 1 to Sunday 7
    int hour = 0;
    int minute = 0;
    int second = 0;
    // The zone's abbreviation; static text of the C library, not to be freed.
    const char* zone = nullptr;
    // Seconds east of UTC at that moment.
    long utcOffset = 0;
};

// The moments a listing shows: the years 1 to 9999, which every date text writes with four digits
// and QDateTime can hold. A time stamp outside them is left out rather than shown as a wrong date.
constexpr int kFirstShownYear = 1;
constexpr int kLastShownYear = 9999;
// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59Z. Near the ends, the local time may fall just
// outside the years; the date text checks the local year itself.
constexpr qint64 kEarliestShownSecond = -62135596800;
constexpr qint64 kLatestShownSecond = 253402300799;

// Whether a year lies in the years a listing shows.
constexpr bool IsShownYear(int year) {
    return year >= kFirstShownYear && year <= kLastShownYear;
}

// Empty where the system cannot represent the moment.
std::optional<LocalTime> ToLocalTime(qint64 secondsSinceEpoch);

} // namespace quillon::platform
