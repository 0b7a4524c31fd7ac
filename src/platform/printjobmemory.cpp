// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/printjobmemory_p.h"

#include <atomic>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace quillon::platform {
namespace {

#ifdef __GLIBC__
// Above the PDF engine's page buffers, which are megabytes large (a threshold of four still left
// them to be mapped and unmapped for every page), and room for a few of them.
constexpr int kJobMmapThreshold = 32 * 1024 * 1024;
constexpr int kJobTrimThreshold = 64 * 1024 * 1024;
// The C library's own values at start (mallopt(3)).
constexpr int kMmapThreshold = 128 * 1024;
constexpr int kTrimThreshold = 128 * 1024;
#endif

std::atomic<int> jobs{0};

} // namespace

void HoldFreedMemory() {
    if (jobs++ == 0) {
#ifdef __GLIBC__
        mallopt(M_MMAP_THRESHOLD, kJobMmapThreshold);
        mallopt(M_TRIM_THRESHOLD, kJobTrimThreshold);
#endif
    }
}

void ReleaseFreedMemory() {
    if (--jobs == 0) {
#ifdef __GLIBC__
        mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
        mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
        malloc_trim(0);
#endif
    }
}

} // namespace quillon::platform
