// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/walkfilter.h"

#include <fnmatch.h>

namespace quillon {

bool WalkFilter::Excludes(QByteArrayView name) const {
    if (excluded.empty()) {
        return false;
    }
    // fnmatch wants a terminated string; names read from a directory block are not always.
    const QByteArray terminated = name.toByteArray();
    for (const QByteArray& pattern : excluded) {
        // No flags: a leading dot and a slash are matched like any other character, as the
        // patterns of find -name are.
        if (fnmatch(pattern.constData(), terminated.constData(), 0) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace quillon
