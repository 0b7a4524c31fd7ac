#pragma once

#include "listing/listingengine.h"
#include "listing/listingoptions.h"

#include <QtGlobal>

class QLabel;

namespace quillon {

class RichTextPane;

// What the window does for a listing run.
class ListingRun {
public:
    virtual ~ListingRun() = default;
    // Locks the controls the user must keep off during a run (true) and frees them (false).
    virtual void SetBusy(bool busy) = 0;
    // True once the window has been asked to close; the run stops at its next entry.
    virtual bool UnloadRequested() const = 0;
};

// Appends the listing of the current directory to the pane, naming each entry in the status
// label once its line is written. Sizes and dates follow the default locale. The directory is
// read and the lines written on a thread of its own (ListingReader); the window takes them line
// by line, with one event turn per entry, which keeps it alive. ESC stops the run; a directory
// that cannot be read, or goes away during the run, is reported in a message box after the run,
// unless the window is closing.
void StructureCopy(RichTextPane& pane, QLabel& status, const ListingOptions& options,
                   ListingRun& run);

} // namespace quillon
