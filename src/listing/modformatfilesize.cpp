#include "listing/modformatfilesize.h"

#include <cmath>

namespace quillon {
namespace {

constexpr double kKilo = 1024.0;
constexpr double kMega = 1048576.0;
constexpr double kGiga = 1073741824.0;

QString Number(const QLocale& locale, double value, int decimals, bool grouped) {
    const QLocale::NumberOptions options = locale.numberOptions();
    const bool omitsGroups = options.testFlag(QLocale::OmitGroupSeparator);
    if (omitsGroups != grouped) {
        return locale.toString(value, 'f', decimals);
    }
    // The C locale leaves groups out unless told; the patterns decide here, not the locale.
    QLocale adjusted = locale;
    adjusted.setNumberOptions(grouped
                                  ? options & ~QLocale::NumberOptions(QLocale::OmitGroupSeparator)
                                  : options | QLocale::OmitGroupSeparator);
    return adjusted.toString(value, 'f', decimals);
}

} // namespace

QString FormatFileSize(double size) {
    return FormatFileSize(size, QLocale::system());
}

QString FormatFileSize(double size, const QLocale& locale) {
    if (!std::isfinite(size)) {
        return {};
    }
    size += 0.0; // a negative zero is written as 0
    if (size >= 0 && size <= kKilo - 1) {
        return Number(locale, size, 0, false) + QLatin1String(" Bytes");
    }
    if (size >= kKilo && size <= kMega - 1) {
        return Number(locale, size / kKilo, 0, true) + QLatin1String(" KB");
    }
    if (size >= kMega && size <= kGiga - 1) {
        return Number(locale, size / kMega, 2, true) + QLatin1String(" MB");
    }
    if (size > kGiga - 1) {
        return Number(locale, size / kGiga, 2, true) + QLatin1String(" GB");
    }
    return {};
}

} // namespace quillon
