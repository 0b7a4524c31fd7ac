// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/listingtotals.h"

#include "shared/interfacetexts.h"

namespace quillon {

// Counts listed entries by kind and sums regular files' sizes, then turns those counts into the
// text listing's totals line. Count adds one entry's facts to a run's totals, and Add folds a
// run's totals into the grand total. CatalogueTotalsWords loads the word templates from the
// catalogues, and TotalsLine fills them, choosing the singular or plural form for each count.
void ListingTotals::Add(const ListingTotals& more) {
    directories += more.directories;
    files += more.files;
    bytes += more.bytes;
    links += more.links;
    other += more.other;
    unexamined += more.unexamined;
}

void ListingTotals::Count(const platform::EntryFacts& facts) {
    // An entry that vanished is counted nowhere, not even as unexamined.
    if (facts.vanished) {
        return;
    }
    // With an error, the kind and size are not trusted, so the entry is only counted as
    // unexamined.
    if (facts.error != 0) {
        ++unexamined;
        return;
    }
    switch (facts.kind) {
    case platform::NodeKind::Directory:
        ++directories;
        break;
    case platform::NodeKind::File:
        ++files;
        // A file with no known size adds 0 to the byte sum but still counts as a file.
        bytes += std::uint64_t(facts.size.value_or(0));
        break;
    case platform::NodeKind::Link:
        ++links;
        break;
    case platform::NodeKind::Other:
        ++other;
        break;
    }
}

TotalsWords CatalogueTotalsWords() {
    const auto counted = [](const char* one, const char* many) {
        return CountedWord{LoadText(one), LoadText(many)};
    };
    TotalsWords words;
    words.run = LoadText("totals.run");
    words.grand = LoadText("totals.grand");
    words.directories = counted("totals.directories.one", "totals.directories.many");
    words.files = counted("totals.files.one", "totals.files.many");
    words.bytes = counted("totals.bytes.one", "totals.bytes.many");
    words.links = counted("totals.links.one", "totals.links.many");
    words.other = counted("totals.other.one", "totals.other.many");
    words.unexamined = counted("totals.unexamined.one", "totals.unexamined.many");
    return words;
}

QString TotalsLine(const ListingTotals& totals, bool grand, const FileSizeText& sizes,
                   const TotalsWords& words) {
    // Only a count of exactly 1 takes the singular form: 1 gives "1 file", while 0 and 2 give the
    // plural form.
    const auto counted = [](const CountedWord& word, std::uint64_t count) {
        return (count == 1 ? word.one : word.many).arg(count);
    };
    QString sizeText;
    sizes.AppendTo(sizeText, qint64(totals.bytes));
    const QString separator = QStringLiteral(", ");
    // The bytes word is filled twice: the first arg puts the count in %1, then the following arg
    // puts the size text in %2.
    QString counts = counted(words.directories, totals.directories) + separator +
                     counted(words.files, totals.files) + separator +
                     counted(words.bytes, totals.bytes).arg(sizeText) + separator +
                     counted(words.links, totals.links) + separator +
                     counted(words.other, totals.other);
    // Said only where there are any: then the sums are not the whole directory.
    if (totals.unexamined > 0) {
        counts += separator + counted(words.unexamined, totals.unexamined);
    }
    // The run or grand template takes the joined counts as its %1.
    return (grand ? words.grand : words.run).arg(counts);
}

} // namespace quillon
