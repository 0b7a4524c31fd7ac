// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

namespace quillon {

// How a listing without a window writes its entries: the window's text, one record per
// entry for a spreadsheet or a script, or a page to browse and search.
enum class ListingFormat { Text, Tsv, Csv, Json, Html };

// One format as the command line offers it: the word that names it after --format, the
// extension a file of it usually has, and the catalogue message that says what it is for in
// the help.
struct ListingFormatRow {
    ListingFormat format;
    const char* word;
    const char* extension;
    const char* purposeId;
};

// Every format once, in the order the help and the completions offer them; the first is the
// default. A new format is a value above and a row here (with its message in each catalogue):
// the parser, the help and both shell completions take it from this table.
inline constexpr ListingFormatRow kListingFormats[] = {
    {ListingFormat::Text, "text", "txt", "cli.format.text"},
    {ListingFormat::Tsv, "tsv", "tsv", "cli.format.tsv"},
    {ListingFormat::Csv, "csv", "csv", "cli.format.csv"},
    {ListingFormat::Json, "json", "jsonl", "cli.format.json"},
    {ListingFormat::Html, "html", "html", "cli.format.html"},
};

inline constexpr std::size_t kListingFormatCount = std::size(kListingFormats);

constexpr const ListingFormatRow* FormatRowNamed(QByteArrayView word) {
    const std::string_view given(word.data(), static_cast<std::size_t>(word.size()));
    for (const ListingFormatRow& row : kListingFormats) {
        if (given == row.word) {
            return &row;
        }
    }
    return nullptr;
}

// The format a command-line word names ("text", "tsv", "csv", "json", "html"); empty for any other.
constexpr std::optional<ListingFormat> ListingFormatNamed(QByteArrayView word) {
    const ListingFormatRow* row = FormatRowNamed(word);
    return row ? std::optional<ListingFormat>(row->format) : std::nullopt;
}

constexpr const ListingFormatRow& FormatRow(ListingFormat format) {
    for (const ListingFormatRow& row : kListingFormats) {
        if (row.format == format) {
            return row;
        }
    }
    return kListingFormats[0];
}

// Each format has exactly one row, and the words differ.
constexpr bool EachFormatOnce() {
    for (std::size_t i = 0; i < kListingFormatCount; ++i) {
        for (std::size_t j = i + 1; j < kListingFormatCount; ++j) {
            if (kListingFormats[i].format == kListingFormats[j].format ||
                std::string_view(kListingFormats[i].word) == kListingFormats[j].word) {
                return false;
            }
        }
    }
    return kListingFormats[0].format == ListingFormat::Text;
}
static_assert(EachFormatOnce(), "kListingFormats needs one row for each ListingFormat, text first");

} // namespace quillon
