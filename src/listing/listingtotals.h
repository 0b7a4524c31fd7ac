// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/modformatfilesize.h"
#include "platform/treewalk.h"

#include <QString>

#include <cstdint>

namespace quillon {

// The counts of one run, or of all runs together. An entry is counted once, by what it is
// where it lies: a link is never followed, so neither its target's size nor its kind count.
struct ListingTotals {
    std::uint64_t directories = 0; // sub-directories (a link to one is a link)
    std::uint64_t files = 0;       // regular files
    std::uint64_t bytes = 0;       // the regular files' sizes, summed
    std::uint64_t links = 0;       // symbolic links
    std::uint64_t other = 0;       // FIFOs, sockets, devices
    // Entries whose details could not be read: in none of the counts and sums above.
    std::uint64_t unexamined = 0;

    void Add(const ListingTotals& other);
    // Counts one listed entry as its examination found it (see platform::EntryFacts).
    void Count(const platform::EntryFacts& facts);
};

// A word with its number: "%1 file" for one, "%1 files" for any other count.
struct CountedWord {
    QString one;
    QString many;
};

// The words of the totals line, in the interface language: given to the writer, so that a
// listing can be written in any language without the catalogues.
struct TotalsWords {
    QString run;   // "Total: %1", %1 the counts
    QString grand; // "Grand total: %1"
    CountedWord directories;
    CountedWord files;
    CountedWord bytes; // %2 is the size as the size field shows it
    CountedWord links;
    CountedWord other;
    CountedWord unexamined;
};

// The words from the catalogues, in the interface language.
TotalsWords CatalogueTotalsWords();

// The text listing's line of the totals of one run, or of all runs, without its line end:
// "Total: 2 directories, 3 files, 3210 bytes (3 KB), 1 link, 1 other entry", and where entries
// could not be examined, how many of them the sums leave out.
QString TotalsLine(const ListingTotals& totals, bool grand, const FileSizeText& sizes,
                   const TotalsWords& words);

} // namespace quillon
