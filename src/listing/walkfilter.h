// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <optional>
#include <vector>

namespace quillon {

// What a listing without a window leaves out of the walk, whatever its format: the levels
// below a depth, names that match a pattern (a folder that matches is neither listed nor
// entered), and every entry but the folders.
struct WalkFilter {
    // 0 lists the directory given alone, 1 its sub-directories too, and so on; none: no limit.
    std::optional<std::size_t> maxDepth;
    // Shell patterns, each matched against an entry's own name as the bytes it is.
    std::vector<QByteArray> excluded;
    bool dirsOnly = false;

    // Whether an entry of this name is left out.
    bool Excludes(QByteArrayView name) const;
    // Whether the sub-directories of a directory this deep below the one given are entered.
    bool EntersBelow(std::size_t depth) const { return !maxDepth || depth < *maxDepth; }
    // Whether anything is left out by name or kind (the depth aside).
    bool LeavesOut() const { return dirsOnly || !excluded.empty(); }
};

} // namespace quillon
