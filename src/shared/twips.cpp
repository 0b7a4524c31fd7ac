// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shared/twips.h"

#include <QScreen>
#include <QtMath>

namespace quillon {

// Multiplies before dividing, then rounds to the nearest pixel: 15 twips at 96 DPI give 15*96/1440
// = 1 pixel, and 1440 twips at 120 DPI give 120.
int TwipsToPixels(int twips, qreal logicalDpi) {
    return qRound(twips * logicalDpi / 1440.0);
}

// Width and height are rounded apart from the corner, so the rectangle's pixel size does not
// depend on where it sits.
QRect TwipsToPixels(const QRect& twips, qreal dpiX, qreal dpiY) {
    return {TwipsToPixels(twips.left(), dpiX), TwipsToPixels(twips.top(), dpiY),
            TwipsToPixels(twips.width(), dpiX), TwipsToPixels(twips.height(), dpiY)};
}

TwipsScale::TwipsScale(const QScreen* screen) {
    // Without a screen the 96 DPI defaults stay.
    if (screen) {
        m_dpiX = screen->logicalDotsPerInchX();
        m_dpiY = screen->logicalDotsPerInchY();
    }
}

QSize TwipsScale::ToPixels(const QSize& twips) const {
    return {TwipsToPixels(twips.width(), m_dpiX), TwipsToPixels(twips.height(), m_dpiY)};
}

QRect TwipsScale::ToPixels(const QRect& twips) const {
    return TwipsToPixels(twips, m_dpiX, m_dpiY);
}

} // namespace quillon
