// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "about/browserwindow_p.h"

#include "platform/failure.h"
#include "platform/msgbox.h"
#include "platform/webbrowser.h"
#include "shared/interfacetexts.h"
#include "shared/maker.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <limits>

namespace quillon {
namespace {

// A 32-bit conversion of the nearest whole number, a half going to the even neighbour (the
// default rounding mode of the floating-point environment).
int ToLong(float value) {
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (!(rounded >= std::numeric_limits<int>::min() &&
          rounded <= std::numeric_limits<int>::max())) {
        throw platform::Failure{platform::failure::Overflow, QStringLiteral("Overflow")};
    }
    return static_cast<int>(rounded);
}

} // namespace

ScreenMetrics CurrentScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return {};
    }
    const float twipsPerPixelX = static_cast<float>(1440.0 / screen->logicalDotsPerInchX());
    const float twipsPerPixelY = static_cast<float>(1440.0 / screen->logicalDotsPerInchY());
    const QSize pixels = screen->geometry().size();
    return {pixels.width() * twipsPerPixelX, pixels.height() * twipsPerPixelY, twipsPerPixelX,
            twipsPerPixelY};
}

int BrowserWindowWidth(const ScreenMetrics& screen) {
    return ToLong(screen.Width / screen.TwipsPerPixelX);
}

int BrowserWindowHeight(const ScreenMetrics& screen) {
    return ToLong(screen.Height / screen.TwipsPerPixelY - 25.0f);
}

void OpenMakerWebPage(const ScreenMetrics& screen) {
    std::unique_ptr<platform::WebBrowser> browser = platform::WebBrowser::Create();
    if (!browser) {
        platform::MsgBox(LoadResString(TextId::NoBrowser), platform::vbCritical,
                         LoadResString(TextId::NoBrowserTitle));
        return;
    }
    try {
        browser->SetVisible(true);
        browser->Navigate(QString::fromLatin1(kMakerWebUrl));
        browser->SetWidth(BrowserWindowWidth(screen));
        browser->SetHeight(BrowserWindowHeight(screen));
        browser->SetTop(0);
        browser->SetLeft(0);
    } catch (const platform::Failure&) {
        // What was set stays set: the browser still opens, at its own size if sizing failed.
    }
    // Letting go of the object starts the browser; the program does not follow it further.
    browser.reset();
}

} // namespace quillon
