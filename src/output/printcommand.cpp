// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "output/printcommand.h"

#include "dialogs/commondialog.h"
#include "output/modprinter_p.h"
#include "pane/panecopy.h"
#include "pane/panerender.h"
#include "pane/panetext.h"
#include "pane/richtextpane.h"
#include "platform/currentdirectory.h"
#include "platform/failure.h"
#include "platform/memoryfile.h"
#include "platform/msgbox.h"
#include "platform/outputtarget.h"
#include "platform/printer.h"
#include "shared/datepatterns.h"
#include "shared/fixedtexts.h"
#include "shared/interfacetexts.h"
#include "shared/maker.h"
#include "shared/version.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QPrinter>

namespace quillon {
namespace {

constexpr std::int16_t kMargin = 1440;
constexpr const char* kProgramName = "Quillon";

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

// What the printer dialog was answered with, as pages of the document: a page range, the page
// that holds the caret, or the selection alone, put into the scratch pane in place of the whole
// text. Copies are made here only where the printer does not make them itself.
PageChoice ChoiceOfPages(const QPrinter& printer, const RichTextPane& pane, RichTextPane& copy) {
    PageChoice choice;
    switch (printer.printRange()) {
    case QPrinter::AllPages:
        break;
    case QPrinter::PageRange:
        choice.pages = printer.pageRanges();
        break;
    case QPrinter::CurrentPage:
        choice.pageHolding = pane.CursorPosition();
        break;
    case QPrinter::Selection:
        copy.SetText(pane.SelectedText());
        break;
    }
    if (!printer.supportsMultipleCopies()) {
        choice.copies = printer.copyCount();
        choice.collate = printer.collateCopies();
    }
    choice.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    return choice;
}

// The directory the window lists, for a document without a path header; none where it is gone.
QString DirectoryOfTheListing() {
    try {
        return platform::CurrentDirectory();
    } catch (const platform::Failure&) {
        return {};
    }
}

// A file that cannot be written names itself and the reason.
platform::Failure FileFailure(const QString& path, const platform::Failure& failure) {
    return {failure.Number, LoadText("print.cannotwrite").arg(path, failure.Description)};
}

// While it lives, the printer writes into another file than the one chosen in the dialog; the
// chosen one comes back for the next print.
class OutputFileSwap {
public:
    OutputFileSwap(QPrinter& printer, const QString& file)
        : m_printer(printer), m_chosen(printer.outputFileName()) {
        m_printer.setOutputFileName(file);
    }
    ~OutputFileSwap() { m_printer.setOutputFileName(m_chosen); }
    OutputFileSwap(const OutputFileSwap&) = delete;
    OutputFileSwap& operator=(const OutputFileSwap&) = delete;

private:
    QPrinter& m_printer;
    QString m_chosen;
};

// A PDF file is made in memory and written where it was asked for only when all of it is made,
// through a draft beside it that takes its place at the end: a folder that is missing, a full
// device or a failure half-way shows its message and leaves no file that looks like a print,
// and an older file of that name stays as it was.
template <typename Print>
std::optional<platform::Failure> PrintToFile(QPrinter& printer, const Print& print) {
    const QString path = printer.outputFileName();
    try {
        platform::OutputTarget target(QFile::encodeName(path));
        const platform::MemoryFile pages;
        {
            const OutputFileSwap swap(printer, pages.Path());
            if (auto failure = print(printer)) {
                return failure;
            }
        }
        target.Write(pages.Contents());
        target.Commit();
        return std::nullopt;
    } catch (const platform::Failure& failure) {
        return FileFailure(path, failure);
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

void NameDocument(QPrinter& printer, const QString& title) {
    printer.setDocName(title);
    printer.setCreator(QLatin1String(kProgramName) + QLatin1Char(' ') + QLatin1String(kVersion));
}

QString DocumentTitle(const QString& text, const QString& directory) {
    const QString header = LoadResString(TextId::PathHeader) + QLatin1Char(' ');
    qsizetype start = -1;
    if (text.startsWith(header)) {
        start = 0;
    } else if (const qsizetype found = text.indexOf(QStringLiteral("\r\n") + header); found >= 0) {
        start = found + 2;
    }
    if (start >= 0) {
        const qsizetype end = text.indexOf(QStringLiteral("\r\n"), start);
        return text.mid(start, end < 0 ? -1 : end - start);
    }
    if (directory.isEmpty()) {
        return QLatin1String(kProgramName);
    }
    return QLatin1String(kProgramName) + QStringLiteral(" - ") + directory;
}

void PrintPane(const RichTextPane& pane, RichTextPane& copy, dialogs::CommonDialog& dialog,
               QPrinter& printer, const QFont& font) {
    try {
        PaneCopy(pane, copy);
        dialog.PrinterOffersCurrentPage = true;
        dialog.PrinterOffersSelection = pane.SelLength() > 0;
        dialog.ShowPrinter();
        const PageChoice choice = ChoiceOfPages(printer, pane, copy);
        NameDocument(printer, DocumentTitle(copy.Text(), DirectoryOfTheListing()));
        const QString headerText = HeaderText();
        PaneRenderer body(copy);
        // Starting in the window font makes both rules frame the body exactly.
        const auto print = [&](QPrinter& device) {
            platform::QPrinterSurface surface(device, font);
            return PrintRichText(surface, body, kMargin, headerText, FooterCreditLine(), font,
                                 choice);
        };
        const bool toFile =
            printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
        if (const auto failure = toFile ? PrintToFile(printer, print) : print(printer)) {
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
