#include "listing/listingengine.h"

#include "platform/direntries.h"
#include "shared/fixedtexts.h"
#include "shared/interfacetexts.h"

namespace quillon {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

QString ListingOpening(bool afterText, const QString& directory, const ListingOptions& options) {
    QString opening;
    if (afterText) {
        opening += kCrLf;
    }
    if (options.IsOn(ListingOption::PathHeader)) {
        opening += LoadResString(TextId::PathHeader) + QLatin1Char(' ') +
                   platform::ShownName(directory) + kCrLf + kCrLf;
    }
    return opening;
}

// The filter compares whole attribute values, never single bits: a value left out is exactly
// that combination, so a hidden read-only file (35) is listed even with hidden files off.
bool PassesAttributeFilter(bool systemFiles, bool hiddenFiles, qint16 attributes) {
    using namespace platform::attr;
    if (!systemFiles) {
        switch (attributes) {
        case Hidden + System:
        case Directory + Hidden:
        case Directory + System:
        case Directory + System + ReadOnly:
        case Directory + System + Hidden:
        case Archive + System + Hidden:
        case Archive + System + Hidden + ReadOnly:
            return false;
        default:
            break;
        }
    }
    return hiddenFiles || attributes != Archive + Hidden;
}

bool PassesAttributeFilter(const ListingOptions& options, qint16 attributes) {
    return PassesAttributeFilter(options.IsOn(ListingOption::SystemFiles),
                                 options.IsOn(ListingOption::HiddenFiles), attributes);
}

} // namespace quillon
