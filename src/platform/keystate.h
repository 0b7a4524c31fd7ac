// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace quillon::platform {

constexpr int VK_ESCAPE = 27;

// Installs the application-wide key latch; later calls do nothing. Needs the application object.
// Qt has no query of the keyboard's state, so the latch watches the key events the application
// receives and remembers what a query needs.
void InstallKeyLatch();

// Forgets the presses recorded so far; a key still held down goes on answering.
void ClearKeyPresses();

// Non-zero when the key is down (bit 15) or has been pressed since the previous query (bit 0);
// each query clears the "pressed since" part. Only VK_ESCAPE is watched; other keys answer 0.
short GetAsyncKeyState(int virtualKey);

} // namespace quillon::platform
