#pragma once

#include "listing/listingoptions.h"
#include "listing/listingoutcome.h"
#include "platform/failure.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace quillon {

// Where a run without a window writes its text.
class ListingSink {
public:
    virtual ~ListingSink() = default;
    // False once the reader has gone: the run then ends quietly.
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

// Lists each directory as the structure copy would list it into a pane that holds the runs
// before it: the same lines, fields and order, CR LF line ends, a CR LF between runs. Each
// directory is made current for its run, as the window's runs list the current directory.
// Returns the first directory that could not be entered or read; the runs after it are not
// made.
std::optional<ListingFailure> WriteListings(const QStringList& directories,
                                            const ListingOptions& options, ListingSink& sink);

} // namespace quillon
