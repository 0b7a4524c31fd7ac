#pragma once

#include "listing/listingengine.h"
#include "listing/listingoptions.h"

#include <QtGlobal>

#include <functional>

class QLabel;

namespace quillon {

class RichTextPane;

// What the window does for a listing run: it locks the controls the user must keep off while
// the run goes on (true) and frees them after it (false), and it tells whether it has been
// asked to close, which stops the run at its next entry.
struct RunWindow {
    std::function<void(bool locked)> lockControls;
    std::function<bool()> closeRequested;
};

// Appends the listing of the current directory to the pane, naming each entry in the status
// label once its line is written. Sizes and dates follow the default locale. The directory is
// read and the lines written on a thread of its own (ListingReader); the window takes them line
// by line, with one event turn per entry, which keeps it alive. ESC stops the run; a directory
// that cannot be read, or goes away during the run, is reported in a message box after the run,
// unless the window is closing.
void StructureCopy(RichTextPane& pane, QLabel& status, const ListingOptions& options,
                   const RunWindow& window);

} // namespace quillon
