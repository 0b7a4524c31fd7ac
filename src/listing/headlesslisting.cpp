#include "listing/headlesslisting.h"

#include "listing/linewriter.h"
#include "listing/listingreader.h"
#include "platform/currentdirectory.h"

namespace quillon {

std::optional<ListingFailure> WriteListings(const QStringList& directories,
                                            const ListingOptions& options, ListingSink& sink) {
    bool written = false;
    for (const QString& directory : directories) {
        try {
            platform::ChangeDirectory(directory);
        } catch (const platform::Failure& failure) {
            return ListingFailure{directory, failure};
        }
        // The path as the window's header shows it: the current directory as the system has it.
        QString current;
        try {
            current = platform::CurrentDirectory();
        } catch (const platform::Failure& failure) {
            return ListingFailure{directory, failure};
        }
        const QString opening = ListingOpening(written, current, options);
        // No event turns, no status and no ESC: the run goes on as long as someone reads it,
        // and the reader's chunks go to the sink whole.
        bool open = sink.Write(opening);
        written = written || !opening.isEmpty();
        ListingReader reader(current, options, ReaderUse::Stream);
        QStringView text;
        while (open) {
            const ListingReader::Take taken = reader.NextText(text);
            if (taken == ListingReader::Take::End) {
                break;
            }
            if (taken == ListingReader::Take::Later) {
                ListingReader::AwaitEvents();
                continue;
            }
            open = sink.Write(text);
            written = written || !text.isEmpty();
        }
        const ListingOutcome outcome = reader.Finish();
        if (outcome.unexaminedCount > 0) {
            sink.Unexamined(directory, outcome);
        }
        if (outcome.failure) {
            return ListingFailure{directory, *outcome.failure};
        }
        if (!open) {
            break;
        }
    }
    return std::nullopt;
}

} // namespace quillon
