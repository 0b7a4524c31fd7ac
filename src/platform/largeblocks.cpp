// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/largeblocks.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace quillon::platform {

void GiveLargeBlocksBack() {
#ifdef __GLIBC__
    // The C library's own value at start (mallopt(3)); set, it no longer moves.
    constexpr int kMmapThreshold = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
#endif
}

} // namespace quillon::platform
