#pragma once

#include "listing/listingoptions.h"
#include "listing/listingoutcome.h"
#include "platform/failure.h"
#include "platform/outputtarget.h"

#include <QByteArrayList>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace quillon {

// Where the listings written without a window go, piece by piece.
class ListingSink {
public:
    virtual ~ListingSink() = default;
    // False once nobody reads any more: the run then ends quietly.
    virtual bool Write(QStringView text) = 0;
    // Told once a directory's run is over, when files of it could not be examined (their lines
    // were written with empty fields): outcome.unexaminedCount of them, the first named in
    // outcome.unexamined with why. directory is as it was given.
    virtual void Unexamined(const QString& directory, const ListingOutcome& outcome) {
        Q_UNUSED(directory);
        Q_UNUSED(outcome);
    }
};

// A directory that could not be listed, and why.
struct ListingFailure {
    QString directory;
    platform::Failure failure;
};

// Lists each directory (a path as the file system has it, of any length) as the structure copy
// would list it into a pane that holds the runs before it: the same lines, fields and order,
// CR LF line ends, a CR LF between runs. Each directory is made current for its run, as the
// window's runs list the current directory. Files the caller is writing into a listed directory
// (drafts of its output) are left out: they are not the directory's. Returns the first directory
// that could not be entered or read; the runs after it are not made.
std::optional<ListingFailure> WriteListings(const QByteArrayList& directories,
                                            const ListingOptions& options, ListingSink& sink,
                                            const std::vector<platform::DraftFile>& drafts = {});

} // namespace quillon
