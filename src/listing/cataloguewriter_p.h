// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/listingoptions.h"
#include "listing/listingwithoutwindow.h"
#include "listing/recordwriter_p.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace quillon {

// Writes the listing as one self-contained HTML page to browse and search: the page's markup,
// style and script come from the program's resources, and the entries go into a JSON block the
// script reads, as data, never as markup. Each name is written once: a folder's entries follow
// a mark naming the folder by its own entry (or, for a directory given, by its place among
// them). Times go as seconds from the first time written, in the same local time the records
// show, with the fraction and offset the record's text has (or as the entry's time before,
// where it is that), so the page shows the records' text exactly. What is held is the folders
// still to be entered, as the walk holds them.
class CatalogueWriter {
public:
    CatalogueWriter(const ListingOptions& options, const ListingShape& shape);

    // Everything before the first entry.
    void AppendOpening(QByteArray& out);
    // The entries of the folder at path follow; given tells a directory given from one below.
    void BeginFolder(QByteArray& out, QByteArrayView path, bool given);
    // One entry of the folder begun last; entered says its folder will be walked into.
    void AppendEntry(QByteArray& out, const EntryRecord& entry, bool entered);
    // Everything after the last entry.
    void AppendClosing(QByteArray& out);

    // The command-line options a listing with these choices is given, as the page names them.
    static QString OptionsText(const ListingOptions& options, const ListingShape& shape);

private:
    // first: the entry's first time, which has none before it to be the same as.
    void Time(QByteArray& out, const std::optional<platform::Timestamp>& stamp, bool first);
    void Separate(QByteArray& out);

    QByteArray m_opening;
    QByteArray m_closing;
    IsoTimeText m_times;
    // The local time of the first time written, in seconds: times are written from it.
    std::optional<qint64> m_base;
    std::vector<QByteArray> m_offsets;
    std::vector<QByteArray> m_givenNames;
    // The folders listed but not yet walked into, by path, with the number of their entry.
    std::unordered_map<QByteArray, std::uint32_t> m_pending;
    std::uint32_t m_entries = 0;
    bool m_firstItem = true;
    QByteArray m_path;
    QByteArray m_stamp;
    QByteArray m_before;
};

// A text as a JSON string that is safe inside an HTML script block: besides what JSON escapes,
// "<", ">" and "&" are escaped, so that no name can end the block or open a comment in it, and
// U+2028 and U+2029. Bytes that are no UTF-8 become U+FFFD.
void AppendScriptJsonString(QByteArray& out, QByteArrayView text);

} // namespace quillon
