// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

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

// The title a printed document is known by: the first path header of its text, else the
// program's name and the directory it lists (the name alone where there is none).
QString DocumentTitle(const QString& text, const QString& directory);

// Gives the document its title and names this program, with its version, as its maker: a PDF
// file carries both, a printer queue shows the title.
void NameDocument(QPrinter& printer, const QString& title);

// Copies the pane into the scratch pane and prints that on the printer after the printer
// dialog, header, page numbers and credit line in the given font, with what was chosen in the
// dialog: the pages (a range, the one that holds the caret, or the pane's selection alone), the
// copies and their order. A cancelled dialog prints nothing. A PDF file is written only once it
// is whole; one that cannot be written shows its message and leaves no file behind.
void PrintPane(const RichTextPane& pane, RichTextPane& copy, dialogs::CommonDialog& dialog,
               QPrinter& printer, const QFont& font);

// Prints a text as the print command prints the pane, without a dialog, on a printer already
// set up (a PDF file, say): the text, header, page numbers and credit line in the given font.
// Returns the failure that left the document unfinished, for the caller to report.
std::optional<platform::Failure> PrintText(const QString& text, QPrinter& printer,
                                           const QFont& font);

} // namespace quillon
