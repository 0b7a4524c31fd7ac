#include "output/printcommand.h"

#include "dialogs/commondialog.h"
#include "output/modprinter_p.h"
#include "pane/panecopy.h"
#include "pane/panerender.h"
#include "pane/panetext.h"
#include "pane/richtextpane.h"
#include "platform/failure.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "shared/datepatterns.h"
#include "shared/fixedtexts.h"
#include "shared/interfacetexts.h"
#include "shared/maker.h"

#include <QDate>
#include <QLocale>

namespace quillon {
namespace {

constexpr std::int16_t kMargin = 1440;

// A printer that is not there has a message of its own; every other failure shows its number
// and description.
void ShowPrintFailure(const platform::Failure& failure) {
    if (failure.Number == platform::failure::PrinterError) {
        platform::MsgBox(LoadResString(TextId::NoPrinter), platform::vbOKOnly,
                         QLatin1String(fixed::kNoPrinterTitle));
    } else {
        platform::MsgBox(LoadResString(TextId::Error) + QLatin1Char(' ') +
                             QString::number(failure.Number) + QStringLiteral(". ") +
                             failure.Description,
                         platform::vbOKOnly, QLatin1String(fixed::kPrintErrorTitle));
    }
}

} // namespace

QString FooterCreditLine() {
    return QLatin1String(fixed::kCreditLine)
        .arg(QLatin1String(kMakerName), QLatin1String(kMakerWebAddress));
}

QString HeaderText() {
    const QLocale locale;
    return LoadResString(TextId::PrintedOn) + QLatin1Char(' ') +
           locale.toString(QDate::currentDate(), ShortDatePattern(locale)) + QStringLiteral("\r\n");
}

void PrintPane(const RichTextPane& pane, RichTextPane& copy, dialogs::CommonDialog& dialog,
               QPrinter& printer, const QFont& font) {
    try {
        PaneCopy(pane, copy);
        dialog.ShowPrinter();
        const QString headerText = HeaderText();
        // Starting in the window font makes both rules frame the body exactly.
        platform::QPrinterSurface surface(printer, font);
        PaneRenderer body(copy);
        if (const auto failure =
                PrintRichText(surface, body, kMargin, headerText, FooterCreditLine(), font)) {
            ShowPrintFailure(*failure);
        }
    } catch (const platform::Failure&) {
        // A cancelled dialog or a failed pane copy ends the command without a word.
    }
}

std::optional<platform::Failure> PrintText(const QString& text, QPrinter& printer,
                                           const QFont& font) {
    // The body is laid out as the window's panes lay it out: they have the window's font.
    PaneText body;
    body.SetText(text);
    PaneRenderer renderer(body, font);
    platform::QPrinterSurface surface(printer, font);
    return PrintRichText(surface, renderer, kMargin, HeaderText(), FooterCreditLine(), font);
}

} // namespace quillon
