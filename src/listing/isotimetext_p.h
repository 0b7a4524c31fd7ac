// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/treewalk.h"

#include <QByteArray>

#include <optional>
#include <unordered_map>

namespace quillon {

// A time stamp in RFC 3339 with the local offset and the digits of the fraction the stamp has
// (none, 3, 6 or 9): "2026-12-15T17:04:05.123456789+01:00". Where the local offset at that
// moment has seconds (the local mean times before standard time), which RFC 3339 cannot
// write, the moment is written in UTC: "1901-12-20T11:40:28Z". Nothing for a moment outside
// the years 1 to 9999. The offset of each quarter hour is asked of the system once.
class IsoTimeText {
public:
    void AppendTo(QByteArray& out, const platform::Timestamp& stamp);

private:
    std::optional<long> OffsetAt(qint64 seconds);
    std::unordered_map<qint64, long> m_offsets;
};

} // namespace quillon
