// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/localtime.h"

#include <ctime>
#include <limits>

namespace quillon::platform {

std::optional<LocalTime> ToLocalTime(qint64 secondsSinceEpoch) {
    if (secondsSinceEpoch < std::numeric_limits<std::time_t>::min() ||
        secondsSinceEpoch > std::numeric_limits<std::time_t>::max()) {
        return std::nullopt;
    }
    const auto stamp = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    // localtime_r, unlike QDateTime, costs no time-zone lookup per call once the zone is loaded.
    if (!localtime_r(&stamp, &local)) {
        return std::nullopt;
    }
    LocalTime time;
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.day = local.tm_mday;
    time.weekday = local.tm_wday == 0 ? 7 : local.tm_wday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    time.second = local.tm_sec;
    time.zone = local.tm_zone;
    time.utcOffset = local.tm_gmtoff;
    return time;
}

} // namespace quillon::platform
