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
// label once its line is written. Sizes and dates follow the default locale. ESC stops the run;
// one event turn per entry keeps the window alive. A directory that cannot be read is reported
// in a message box after the run, unless the window is closing.
void StructureCopy(RichTextPane& pane, QLabel& status, const ListingOptions& options,
                   ListingRun& run);

} // namespace quillon
