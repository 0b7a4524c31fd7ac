#pragma once

#include "listing/listingoptions.h"

#include <QString>

namespace quillon {

// What a run writes before the entries: CR LF when the text it is added to holds text already,
// then, when chosen, the header with the directory (as platform::ShownName writes it) and an
// empty line.
QString ListingOpening(bool afterText, const QString& directory, const ListingOptions& options);

// The lines of the entries themselves are written by ListingReader (listingreader.h).

// Whether a file with this attribute value is listed, after the system-files and hidden-files
// options as they are at the moment of the call.
bool PassesAttributeFilter(const ListingOptions& options, qint16 attributes);
bool PassesAttributeFilter(bool systemFiles, bool hiddenFiles, qint16 attributes);

} // namespace quillon
