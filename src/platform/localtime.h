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
};

// Empty where the system cannot represent the moment.
std::optional<LocalTime> ToLocalTime(qint64 secondsSinceEpoch);

} // namespace quillon::platform
