#pragma once

#include <QRect>

namespace quillon {

// Window layouts are given in twips (1/1440 inch); 15 twips make one pixel at 96 DPI. Each
// length is converted on its own through the screen's logical DPI and rounded to whole pixels.
int TwipsToPixels(int twips, qreal logicalDpi);
QRect TwipsToPixels(const QRect& twips, qreal dpiX, qreal dpiY);

} // namespace quillon
