// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/isotimetext_p.h"
#include "listing/listingformat.h"
#include "listing/listingtotals.h"
#include "listing/modformatfilesize.h"
#include "platform/treewalk.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace quillon {

// One entry as a record shows it: where it is, what it is, its size and times, each empty where
// the system does not tell (all of them, the kind too, for an entry that could not be examined).
struct EntryRecord {
    QByteArrayView directory; // the path of the directory that holds it, as the system has it
    QByteArrayView name;      // its own name, as the system has it
    std::optional<platform::NodeKind> kind;
    std::optional<qint64> size;
    std::optional<platform::Timestamp> created;
    std::optional<platform::Timestamp> accessed;
    std::optional<platform::Timestamp> modified;
};

// Writes records of the machine formats into UTF-8 bytes. Every record has the same fields,
// whatever the listing options choose: path (the entry's full path), name, kind (directory,
// file, link, other), size in bytes, created, accessed, modified, and, for a path or name whose
// bytes are no UTF-8, those bytes in base64 (path_base64, name_base64) beside the readable
// text (where each such byte reads U+FFFD). A field that is not known is empty (null in JSON,
// where every record has every key). With totals, every record has the fields of the totals
// too, which the records of the totals fill: directories, files, links, other, unexamined and
// size_text, with the regular files' sizes summed in size.
//
// TSV and JSON give every name byte for byte. CSV is for spreadsheets: a field that begins
// with =, +, -, @, TAB, CR or ' is written with one ' before it, so that no spreadsheet takes
// it for a formula; a field that begins with ' had one added.
class RecordWriter {
public:
    RecordWriter(ListingFormat format, bool totals);

    // The header row of TSV and CSV; nothing for JSON Lines.
    void AppendHeader(QByteArray& out) const;
    void AppendEntry(QByteArray& out, const EntryRecord& entry);
    // A record of the totals of one run (directory is its path), or of all runs (grand, with an
    // empty path).
    void AppendTotals(QByteArray& out, QByteArrayView directory, const ListingTotals& totals,
                      bool grand);

private:
    void Separate(QByteArray& out, bool first) const;
    void Key(QByteArray& out, const char* key) const;
    // A field of text, escaped or quoted as the format needs it.
    void Text(QByteArray& out, QByteArrayView utf8) const;
    void Number(QByteArray& out, std::optional<std::uint64_t> value) const;
    void Empty(QByteArray& out) const;
    void Time(QByteArray& out, const std::optional<platform::Timestamp>& stamp);
    // Ends a record: the fields of the totals where a row has them, the line end.
    void End(QByteArray& out, const ListingTotals* totals);

    ListingFormat m_format;
    bool m_totals;
    IsoTimeText m_times;
    FileSizeText m_sizes;
    // Used again for every record, so that writing one costs no allocation.
    QByteArray m_path;
    QByteArray m_stamp;
    QByteArray m_readable;
};

} // namespace quillon
