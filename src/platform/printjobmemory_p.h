// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace quillon::platform {

// While a print job runs, memory the C library gets back is kept for the next page instead of
// going back to the system. The PDF engine takes and frees buffers of megabytes for every page;
// given back each time, each page paid for them again in page faults, and the longer the job,
// the more of its time went there. When the last job ends, what is kept is given back.
void HoldFreedMemory();
void ReleaseFreedMemory();

} // namespace quillon::platform
