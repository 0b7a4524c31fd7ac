#pragma once

#include "listing/listingoptions.h"
#include "platform/failure.h"

#include <QString>

#include <optional>

namespace quillon {

// How a run goes on from entry to entry: the window gives the user an event turn per entry and
// names each entry in its status label; a run without a window writes to a stream.
class ListingHooks {
public:
    virtual ~ListingHooks() = default;
    // Before each entry; false ends the whole run.
    virtual bool Proceed() = 0;
    // True once the run is to end; asked between the two loops, without a turn.
    virtual bool Abandoned() const = 0;
    // The line written for the named entry.
    virtual void Write(const QString& line, const QString& name) = 0;
    // After each entry; true ends the loop it is in (sub-directories or files).
    virtual bool StopLoop() = 0;
};

// What a run writes before the entries: CR LF when the text it is added to holds text already,
// then, when chosen, the header with the directory (as platform::ShownName writes it) and an
// empty line.
QString ListingOpening(bool afterText, const QString& directory, const ListingOptions& options);

// Writes one line per sub-directory of the current directory, whose path is given for the
// lines that show it, then one per file the attribute filter lets through, in name order,
// reading the options at each entry. Names and paths are shown as platform::ShownName writes
// them, so that one entry stays one line. Sizes and dates follow the
// default locale. Returns the failure to read the directory itself, if any; what could be
// listed is written either way.
std::optional<platform::Failure> ListDirectory(const QString& directory,
                                               const ListingOptions& options, ListingHooks& hooks);

// Whether a file with this attribute value is listed, after the system-files and hidden-files
// options as they are at the moment of the call.
bool PassesAttributeFilter(const ListingOptions& options, qint16 attributes);
bool PassesAttributeFilter(bool systemFiles, bool hiddenFiles, qint16 attributes);

} // namespace quillon
