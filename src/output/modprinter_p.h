// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/failure.h"

#include <QPageRanges>
#include <QString>

#include <cstdint>
#include <optional>

class QFont;

namespace quillon {

class PaneRenderer;
namespace platform {
class Printer;
}

// Which pages of the document a job prints, how often and in which order. A page keeps the
// number it has in the whole document, whichever pages are printed with it.
struct PageChoice {
    // The pages to print, by their numbers in the whole document; empty for every page.
    QPageRanges pages;
    // Where not negative, only the page that holds this text position is printed.
    int pageHolding = -1;
    int copies = 1;
    // Copies one after the other (1 2 3, 1 2 3) rather than each page's copies together
    // (1 1, 2 2, 3 3).
    bool collate = true;
    bool lastPageFirst = false;

    bool EveryPageOnce() const {
        return pages.isEmpty() && pageHolding < 0 && copies <= 1 && !lastPageFirst;
    }
};

// Prints the pane's text, as its renderer lays it out, on the printer surface page by page: the
// header text and a rule at the top, the text in between, and a rule, the page number at the right
// and the footer text at the left at the bottom; header, page number and footer in the given font,
// every length in twips. A failure ends the document unfinished and is handed back for the caller
// to report; nothing comes back when the document was finished. A choice that holds none of the
// document's pages is a failure too: an empty document is no print.
std::optional<platform::Failure> PrintRichText(platform::Printer& printer, PaneRenderer& pane,
                                               std::int16_t margin, const QString& headerText,
                                               const QString& footerText, const QFont& font,
                                               const PageChoice& choice = {});

} // namespace quillon
