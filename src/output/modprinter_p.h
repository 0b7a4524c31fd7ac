#pragma once

#include "platform/failure.h"

#include <QString>

#include <cstdint>
#include <optional>

class QFont;

namespace quillon {

class PaneRenderer;
namespace platform {
class Printer;
}

// Prints the pane's text, as its renderer lays it out, on the printer surface page by page: the
// header text and a rule at the top, the text in between, and a rule, the page number at the right
// and the footer text at the left at the bottom; header, page number and footer in the given font,
// every length in twips. A failure ends the document unfinished and is handed back for the caller
// to report; nothing comes back when the document was finished.
std::optional<platform::Failure> PrintRichText(platform::Printer& printer, PaneRenderer& pane,
                                               std::int16_t margin, const QString& headerText,
                                               const QString& footerText, const QFont& font);

} // namespace quillon
