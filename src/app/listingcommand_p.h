// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/failure.h"
#include "platform/standardstreams.h"

#include <QString>

#include <optional>
#include <vector>

namespace quillon {

struct ListingRequest;
struct UnexaminedFile;

// Writes the listings a command line asks for, without a window: the text to standard output,
// a file, a device or a pipe, the printed pages to a PDF. Every output is opened before anything
// is written, and a file is replaced only once all of it is there. Failures are one line each on
// standard error. streams tells which standard descriptors were closed when the program began.
// Returns the program's exit code.
//
// The pages are laid out by printPdf, which prints the text into the PDF file at path, the
// document named after the directory listed first where the text has no path header: the
// window part of the program, needed only where a PDF is asked for, so that a listing of text
// alone loads nothing of the GUI.
using PdfPrinter = std::optional<platform::Failure> (*)(const QString& text, const QString& path,
                                                        const QString& directory);
int RunListingCommand(const ListingRequest& request, const platform::StandardStreams& streams,
                      PdfPrinter printPdf);

// The lines that name files whose details could not be read (each named by its path): one for
// each of the first few, then one that counts the rest. Each ends in a line break.
std::vector<QString> UnexaminedReport(const std::vector<UnexaminedFile>& named, std::size_t count);

} // namespace quillon
