// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/listingformat.h"
#include "listing/listingoptions.h"
#include "listing/listingoutcome.h"
#include "listing/listingtotals.h"
#include "listing/walkfilter.h"
#include "platform/failure.h"
#include "platform/outputtarget.h"

#include <QByteArrayList>
#include <QByteArrayView>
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
    // The same for text that is UTF-8 already (the records of the machine formats).
    virtual bool WriteUtf8(QByteArrayView text) { return Write(QString::fromUtf8(text)); }
    // Told once a directory's run is over, when files of it could not be examined (their lines
    // were written with empty fields): outcome.unexaminedCount of them, the first named in
    // outcome.unexamined with why. directory is as it was given.
    virtual void Unexamined(const QString& directory, const ListingOutcome& outcome) {
        Q_UNUSED(directory);
        Q_UNUSED(outcome);
    }
    // Told when a directory below the ones given could not be entered or read: the walk goes
    // on without it. directory is its path, as the system has it.
    virtual void Unreadable(const QByteArray& directory, const platform::Failure& failure) {
        Q_UNUSED(directory);
        Q_UNUSED(failure);
    }
    // Told when one of the directories given (given is its place among them) could not be
    // entered or read: the listings go on with the next.
    virtual void Unlisted(qsizetype given, const platform::Failure& failure) {
        Q_UNUSED(given);
        Q_UNUSED(failure);
    }
};

// What the listings without a window are besides the window's options.
struct ListingShape {
    ListingFormat format = ListingFormat::Text;
    // Every directory below each one given, depth first, each as a run of its own.
    bool recursive = false;
    // Directories on another file system than the one given are listed but not entered.
    bool oneFileSystem = false;
    // After each run its totals; with recursive, those of all runs at the end.
    bool totals = false;
    // The words of the text's totals line.
    TotalsWords totalsWords;
    // Depth, names and kinds left out of the walk.
    WalkFilter filter;
};

// Lists each directory (a path as the file system has it, of any length) as the structure copy
// would list it into a pane that holds the runs before it: the same lines, fields and order,
// CR LF line ends, a CR LF between runs. Each directory is made current for its run, as the
// window's runs list the current directory, and named by the path given (a link in it stays a
// link). Files the caller is writing into a listed directory
// (drafts of its output) are left out: they are not the directory's. In a machine format each
// listed entry is one record (after a header row for TSV and CSV), in the same order.
//
// Recursive, the sub-directories of each run follow it, each walked the same way before the
// next, in name order; links are listed but not entered, and a directory reached twice is
// entered once. One below the given ones that cannot be entered or read goes to the sink's
// Unreadable, and the walk goes on.
//
// A given directory that cannot be entered or read goes to the sink's Unlisted, and the others
// are listed. Returns how many of the given directories were listed: with none, nothing is
// written, not even a header row.
std::size_t WriteListings(const QByteArrayList& directories, const ListingOptions& options,
                          ListingSink& sink, const std::vector<platform::DraftFile>& drafts = {},
                          const ListingShape& shape = {});

} // namespace quillon
