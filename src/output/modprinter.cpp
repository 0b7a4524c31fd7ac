// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "output/modprinter_p.h"

#include "pane/panerender.h"
#include "platform/failure.h"
#include "platform/printer.h"
#include "shared/fixedtexts.h"
#include "shared/interfacetexts.h"

#include <QFont>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

namespace quillon {
namespace {

using platform::Failure;
namespace failure = platform::failure;

constexpr int kOutOfMemory = 7;

Failure OverflowFailure() {
    return {failure::Overflow, QStringLiteral("Overflow")};
}

// Whole twips: the nearest whole number, halves to the even one.
int RoundTwips(double twips) {
    const double rounded = std::nearbyint(twips);
    if (!(rounded >= std::numeric_limits<int>::min() &&
          rounded <= std::numeric_limits<int>::max())) {
        throw OverflowFailure();
    }
    return static_cast<int>(rounded);
}

int CheckedSubtract(int a, int b) {
    const long long result = static_cast<long long>(a) - b;
    if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max()) {
        throw OverflowFailure();
    }
    return static_cast<int>(result);
}

void ApplyFont(platform::Printer& printer, const QFont& font) {
    QFont applied = printer.Font();
    applied.setBold(font.bold());
    // Qt fonts have no character set: glyphs come from whichever font covers the script.
    applied.setItalic(font.italic());
    // The name with its stand-ins, for a machine that lacks the first.
    applied.setFamilies(font.families());
    applied.setPointSizeF(font.pointSizeF());
    applied.setStrikeOut(font.strikeOut());
    applied.setUnderline(font.underline());
    printer.SetFont(applied);
}

// One job's surface, body and frame, with the range record set up before the first page.
struct Job {
    platform::Printer& printer;
    PaneRenderer& pane;
    std::int16_t margin;
    const QString& headerText;
    const QString& footerText;
    const QFont& font;
    FormatRange range;
    int length = 0;
};

Failure NoRoomFailure() {
    return {failure::General, QStringLiteral("The page leaves no room for the text.")};
}

// Draws one page whose body begins at start: header, rule, body, rule, page number and footer.
// Returns the position of the first character the page did not hold.
int DrawPage(Job& job, std::int32_t page, int start) {
    platform::Printer& printer = job.printer;
    const std::int16_t margin = job.margin;
    ApplyFont(printer, job.font);
    printer.SetCurrentX(margin);
    printer.SetCurrentY(margin);
    printer.Print(job.headerText);
    double y = printer.CurrentY();
    printer.Line(margin, y, printer.ScaleWidth() - margin, y);

    job.range.chrg = {start, job.length};
    const int next = job.pane.Format(true, &job.range);

    ApplyFont(printer, job.font);
    printer.SetCurrentY(printer.ScaleHeight() - (printer.TextHeight(job.footerText) + margin));
    y = printer.CurrentY();
    printer.Line(margin, y, printer.ScaleWidth() - margin, y);
    const QString pageNumberText = QLatin1String(fixed::kPageNumberPrefix) + QString::number(page);
    printer.SetCurrentX(printer.ScaleWidth() - (printer.TextWidth(pageNumberText) + margin));
    const int footerY =
        RoundTwips(printer.ScaleY(8, platform::vbPixels, printer.ScaleMode()) +
                   (printer.ScaleHeight() - (printer.TextHeight(job.footerText) + margin)));
    printer.SetCurrentY(footerY);
    printer.Print(pageNumberText);
    printer.SetCurrentX(margin);
    printer.SetCurrentY(footerY);
    printer.Print(job.footerText);
    return next;
}

// Every page once, in order, each laid out as it is drawn.
void PrintEveryPage(Job& job) {
    std::int32_t page = 1;
    int start = 0;
    int next = 0;
    do {
        if (page > 1) {
            job.printer.NewPage();
        }
        next = DrawPage(job, page, start);
        if (page == std::numeric_limits<std::int32_t>::max()) {
            throw OverflowFailure();
        }
        ++page;
        // A body area too small for a single line would give this same page for ever.
        if (next < job.length && next <= start) {
            throw NoRoomFailure();
        }
        start = next;
    } while (next < job.length);
}

// Where each page's body begins, found by laying the text out without drawing it.
std::vector<int> PageStarts(Job& job) {
    std::vector<int> starts{0};
    int start = 0;
    while (true) {
        job.range.chrg = {start, job.length};
        const int next = job.pane.Format(false, &job.range);
        if (next >= job.length) {
            return starts;
        }
        if (next <= start) {
            throw NoRoomFailure();
        }
        if (starts.size() == static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw OverflowFailure();
        }
        starts.push_back(next);
        start = next;
    }
}

// The chosen pages, in the order they are printed in each copy.
std::vector<std::int32_t> ChosenPages(const std::vector<int>& starts, const PageChoice& choice) {
    std::vector<std::int32_t> chosen;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const auto page = static_cast<std::int32_t>(i + 1);
        if (!choice.pages.isEmpty() && !choice.pages.contains(page)) {
            continue;
        }
        // A position at the very end of the text lies on the last page.
        if (choice.pageHolding >= 0 &&
            (choice.pageHolding < starts[i] ||
             (i + 1 < starts.size() && choice.pageHolding >= starts[i + 1]))) {
            continue;
        }
        chosen.push_back(page);
    }
    if (chosen.empty()) {
        throw Failure{failure::General,
                      LoadText("print.nopages").arg(static_cast<qulonglong>(starts.size()))};
    }
    if (choice.lastPageFirst) {
        std::reverse(chosen.begin(), chosen.end());
    }
    return chosen;
}

// Only the chosen pages, as often and in the order chosen: the page breaks are found first, so
// that each page is drawn with its number in the whole document.
void PrintChosenPages(Job& job, const PageChoice& choice) {
    const std::vector<int> starts = PageStarts(job);
    const std::vector<std::int32_t> chosen = ChosenPages(starts, choice);
    const int copies = std::max(1, choice.copies);
    // Collated, each copy is the whole run of pages; else each page comes that many times.
    const int runs = choice.collate ? copies : 1;
    const int repeats = choice.collate ? 1 : copies;
    bool first = true;
    for (int run = 0; run < runs; ++run) {
        for (const std::int32_t page : chosen) {
            for (int repeat = 0; repeat < repeats; ++repeat) {
                if (!first) {
                    job.printer.NewPage();
                }
                first = false;
                DrawPage(job, page, starts[static_cast<std::size_t>(page - 1)]);
            }
        }
    }
}

void PrintPages(platform::Printer& printer, PaneRenderer& pane, std::int16_t margin,
                const QString& headerText, const QString& footerText, const QFont& font,
                const PageChoice& choice) {
    Job job{printer, pane, margin, headerText, footerText, font, {}, 0};
    FormatRange& range = job.range;
    range.hdc = printer.hDC();
    range.hdcTarget = range.hdc;
    const int width = RoundTwips(printer.ScaleWidth());
    const int height = RoundTwips(printer.ScaleHeight());
    range.rcPage = {0, 0, width, height};
    // Measured in the surface's font before the window font is applied to it.
    range.rc.Left = margin;
    range.rc.Top = RoundTwips(margin + printer.TextHeight(headerText));
    range.rc.Right = CheckedSubtract(width, margin);
    range.rc.Bottom = RoundTwips(height - (printer.TextHeight(footerText) + margin));

    job.length = pane.TextLength();
    range.chrg = {0, job.length};
    if (choice.EveryPageOnce()) {
        PrintEveryPage(job);
    } else {
        PrintChosenPages(job, choice);
    }

    pane.Format(false, nullptr);
    printer.EndDoc();
}

} // namespace

std::optional<Failure> PrintRichText(platform::Printer& printer, PaneRenderer& pane,
                                     std::int16_t margin, const QString& headerText,
                                     const QString& footerText, const QFont& font,
                                     const PageChoice& choice) {
    Failure failed;
    try {
        PrintPages(printer, pane, margin, headerText, footerText, font, choice);
        return std::nullopt;
    } catch (const Failure& caught) {
        failed = caught;
    } catch (const std::bad_alloc&) {
        failed = {kOutOfMemory, QStringLiteral("Out of memory")};
    }
    // Half a document never reaches the printer.
    printer.KillDoc();
    return failed;
}

} // namespace quillon
