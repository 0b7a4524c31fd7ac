#include "output/modprinter_p.h"

#include "pane/panerender.h"
#include "platform/failure.h"
#include "platform/printer.h"
#include "shared/fixedtexts.h"

#include <QFont>

#include <cmath>
#include <limits>
#include <new>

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

void PrintPages(platform::Printer& printer, PaneRenderer& pane, std::int16_t margin,
                const QString& headerText, const QString& footerText, const QFont& font) {
    FormatRange range;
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

    const int length = pane.TextLength();
    range.chrg = {0, length};
    std::int32_t page = 1;
    int next = 0;
    do {
        if (page > 1) {
            printer.NewPage();
        }
        ApplyFont(printer, font);
        printer.SetCurrentX(margin);
        printer.SetCurrentY(margin);
        printer.Print(headerText);
        double y = printer.CurrentY();
        printer.Line(margin, y, printer.ScaleWidth() - margin, y);

        const int pageStart = range.chrg.cpMin;
        next = pane.Format(true, &range);
        if (next < length) {
            range.chrg = {next, length};
        }

        ApplyFont(printer, font);
        printer.SetCurrentY(printer.ScaleHeight() - (printer.TextHeight(footerText) + margin));
        y = printer.CurrentY();
        printer.Line(margin, y, printer.ScaleWidth() - margin, y);
        const QString pageNumberText =
            QLatin1String(fixed::kPageNumberPrefix) + QString::number(page);
        printer.SetCurrentX(printer.ScaleWidth() - (printer.TextWidth(pageNumberText) + margin));
        const int footerY =
            RoundTwips(printer.ScaleY(8, platform::vbPixels, printer.ScaleMode()) +
                       (printer.ScaleHeight() - (printer.TextHeight(footerText) + margin)));
        printer.SetCurrentY(footerY);
        printer.Print(pageNumberText);
        printer.SetCurrentX(margin);
        printer.SetCurrentY(footerY);
        printer.Print(footerText);
        if (page == std::numeric_limits<std::int32_t>::max()) {
            throw OverflowFailure();
        }
        ++page;

        // A body area too small for a single line would give this same page for ever.
        if (next < length && next <= pageStart) {
            throw Failure{failure::General,
                          QStringLiteral("The page leaves no room for the text.")};
        }
    } while (next < length);

    pane.Format(false, nullptr);
    printer.EndDoc();
}

} // namespace

std::optional<Failure> PrintRichText(platform::Printer& printer, PaneRenderer& pane,
                                     std::int16_t margin, const QString& headerText,
                                     const QString& footerText, const QFont& font) {
    Failure failed;
    try {
        PrintPages(printer, pane, margin, headerText, footerText, font);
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
