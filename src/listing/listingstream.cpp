#include "listing/listingstream.h"

#include "listing/linewriter.h"
#include "listing/listingreader.h"
#include "platform/currentdirectory.h"
#include "platform/direntries.h"
#include "platform/longpath.h"

#include <QSet>

namespace quillon {
namespace {

// The names of the drafts that lie in the current directory.
QSet<QString> DraftsHere(const std::vector<platform::DraftFile>& drafts) {
    QSet<QString> names;
    for (const platform::DraftFile& draft : drafts) {
        if (platform::InCurrentDirectory(draft)) {
            // Drafts are named in ASCII: the shown name is the name.
            names.insert(QString::fromLatin1(draft.name));
        }
    }
    return names;
}

} // namespace

std::optional<ListingFailure> WriteListings(const QByteArrayList& directories,
                                            const ListingOptions& options, ListingSink& sink,
                                            const std::vector<platform::DraftFile>& drafts) {
    bool written = false;
    for (const QByteArray& directory : directories) {
        const auto fail = [&](const platform::Failure& failure) {
            return ListingFailure{platform::ShownName(directory), failure};
        };
        try {
            platform::EnterDirectory(directory);
        } catch (const platform::Failure& failure) {
            return fail(failure);
        }
        // The path as the window's header shows it: the current directory as the system has it.
        QString current;
        try {
            current = platform::CurrentDirectory();
        } catch (const platform::Failure& failure) {
            return fail(failure);
        }
        const QSet<QString> leftOut = DraftsHere(drafts);
        const QString opening = ListingOpening(written, current, options);
        // No event turns, no status and no ESC: the run goes on as long as someone reads it,
        // and the reader's chunks go to the sink whole, but where a draft is to be left out.
        bool open = sink.Write(opening);
        written = written || !opening.isEmpty();
        ListingReader reader(current, options, ReaderUse::Stream);
        // Waits for the worker with event turns: the reader posts its news to this thread.
        const auto ready = [](ListingReader::Take taken) {
            if (taken == ListingReader::Take::Later) {
                ListingReader::AwaitEvents();
            }
            return taken;
        };
        if (leftOut.isEmpty()) {
            QStringView text;
            for (ListingReader::Take taken; open && (taken = ready(reader.NextText(text))) !=
                                                        ListingReader::Take::End;) {
                if (taken == ListingReader::Take::Entry) {
                    open = sink.Write(text);
                    written = written || !text.isEmpty();
                }
            }
        } else {
            ListedEntry entry;
            for (ListingReader::Take taken; open && (taken = ready(reader.Next(entry))) !=
                                                        ListingReader::Take::End;) {
                if (taken != ListingReader::Take::Entry ||
                    (entry.kind == ListedEntry::Kind::File &&
                     leftOut.contains(entry.name.toString()))) {
                    continue;
                }
                open = sink.Write(entry.line);
                written = written || !entry.line.isEmpty();
            }
        }
        const ListingOutcome outcome = reader.Finish();
        if (outcome.unexaminedCount > 0) {
            sink.Unexamined(platform::ShownName(directory), outcome);
        }
        if (outcome.failure) {
            return fail(*outcome.failure);
        }
        if (!open) {
            break;
        }
    }
    return std::nullopt;
}

} // namespace quillon
