// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace quillon::platform {

// From now on every block of memory of 128 KB and more is taken from the system on its own and
// given back the moment it is freed. The C library otherwise raises that bound to the size of
// each large block freed, so that the next large blocks come from its heap and stay with the
// process when freed: a listing of a million names kept its sort's megabytes to the end.
void GiveLargeBlocksBack();

} // namespace quillon::platform
