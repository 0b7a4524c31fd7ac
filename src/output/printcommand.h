#pragma once

#include "platform/failure.h"

#include <QString>

#include <optional>

class QFont;
class QPrinter;

namespace quillon {

class RichTextPane;
namespace dialogs {
class CommonDialog;
}

// The header text of every printed page: the title in the interface language, one blank and
// today's date in the user's short form with a four-digit year, then CR LF.
QString HeaderText();

// The credit line in the footer of every printed page: the version, the maker and the maker's
// web address.
QString FooterCreditLine();

// Copies the pane into the scratch pane and prints that on the printer after the printer
// dialog, header, page numbers and credit line in the given font. A cancelled dialog prints
// nothing.
void PrintPane(const RichTextPane& pane, RichTextPane& copy, dialogs::CommonDialog& dialog,
               QPrinter& printer, const QFont& font);

// Prints a text as the print command prints the pane, without a dialog, on a printer already
// set up (a PDF file, say): the text, header, page numbers and credit line in the given font.
// Returns the failure that left the document unfinished, for the caller to report.
std::optional<platform::Failure> PrintText(const QString& text, QPrinter& printer,
                                           const QFont& font);

} // namespace quillon
