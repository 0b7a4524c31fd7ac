// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/listingoptions.h"
#include "listing/listingoutcome.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace quillon {

class RichTextPane;

namespace platform {
class DirectorySource;
}

// What the window does for a listing run: it locks the controls the user must keep off while
// the run goes on (true) and frees them after it (false), and it tells whether it has been
// asked to close, which stops the run at its next entry.
struct RunWindow {
    std::function<void(bool locked)> lockControls;
    std::function<bool()> closeRequested;
};

// Appends the listing of the current directory to the pane, naming each entry in the status
// label once its line is written. Sizes and dates follow the default locale. The directory is
// read and the lines written on a thread of its own (WindowListing); the window takes them line
// by line, with one event turn per entry, and keeps its turns while the reader is behind. ESC
// stops the run. Returns what the run met: a directory that could not be read or went away
// during the run, files that could not be examined; the caller reports them (MessageAfterRun).
ListingOutcome StructureCopy(RichTextPane& pane, QLabel& status, const ListingOptions& options,
                             const RunWindow& window);
// The same, with source read in place of the current directory.
ListingOutcome StructureCopy(RichTextPane& pane, QLabel& status, const ListingOptions& options,
                             const RunWindow& window,
                             std::unique_ptr<platform::DirectorySource> source);

// The message box a window shows after a run, built as every failure message is: the failure's
// description under the title "Error:" (interface text 114) with its number. A directory that
// could not be read or went away is a stop message; files that could not be examined are one
// exclamation, a line each ("name: description") for the first few, with the number of the
// first. Nothing when the run met nothing.
struct RunMessage {
    QString prompt;
    int style = 0;
    QString title;
};
std::optional<RunMessage> MessageAfterRun(const ListingOutcome& outcome);

} // namespace quillon
