#pragma once

#include <QLocale>
#include <QString>

namespace quillon {

// The size field's text: bytes, KB, MB or GB (powers of 1024) with the locale's separators.
// A negative size, or one that is not whole and falls between two units, gives the empty text.
QString FormatFileSize(double size);
QString FormatFileSize(double size, const QLocale& locale);

} // namespace quillon
