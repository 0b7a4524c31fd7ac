// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace quillon {

// The screen as the browser placement sees it: its size in twips and the twips per pixel.
struct ScreenMetrics {
    float Width = 0;
    float Height = 0;
    float TwipsPerPixelX = 0;
    float TwipsPerPixelY = 0;
};

// The primary screen; no screen at all gives zeros, which no placement can be computed from.
ScreenMetrics CurrentScreen();

// Browser window size in pixels: the full screen width and its height less 25 pixels, each
// rounded half to even. Throws platform::Failure (overflow) when a size leaves the 32-bit range.
int BrowserWindowWidth(const ScreenMetrics& screen);
int BrowserWindowHeight(const ScreenMetrics& screen);

// Opens a new browser window on the maker's web page in the top-left corner of the screen.
// With no browser to be found the user is told so; every other failure ends it silently.
void OpenMakerWebPage(const ScreenMetrics& screen);

} // namespace quillon
