#include "shared/twips.h"

#include <QtMath>

namespace quillon {

int TwipsToPixels(int twips, qreal logicalDpi) {
    return qRound(twips * logicalDpi / 1440.0);
}

QRect TwipsToPixels(const QRect& twips, qreal dpiX, qreal dpiY) {
    return {TwipsToPixels(twips.left(), dpiX), TwipsToPixels(twips.top(), dpiY),
            TwipsToPixels(twips.width(), dpiX), TwipsToPixels(twips.height(), dpiY)};
}

} // namespace quillon
