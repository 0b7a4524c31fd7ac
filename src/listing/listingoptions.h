// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <bitset>
#include <cstddef>
#include <iterator>
#include <stdexcept>

namespace quillon {

// The choices a listing run reads. The reader takes them once, when the run starts and the
// window has locked their boxes; the one box the lock leaves free, FilesOnly, the window reads
// at each file line, so ticking it during a run changes the lines that follow.
enum class ListingOption {
    SystemFiles,     // files with system attributes are listed
    HiddenFiles,     // hidden plain files are listed
    FilesOnly,       // a file line holds the bare name instead of the full path
    MarkDirectories, // a sub-directory line begins with the directory mark
    PathHeader,      // the run begins with the listed directory's path
    FileSize,        // the four optional fields of a file line
    Created,
    Accessed,
    Modified,
};

// One listing option as the program offers it: the command-line switch that turns it from its
// state at start to the other one, the catalogue message of the switch's line in the help, and
// whether it is on when the window opens.
struct ListingOptionRow {
    ListingOption option;
    const char* commandLineSwitch;
    const char* help;
    bool atStart;
};

// Every listing option once, in the order the help lists them. The window's check box for each
// is a row of the window's layout table, which checks at compile time that every option has one.
inline constexpr ListingOptionRow kListingOptions[] = {
    {ListingOption::FilesOnly, "files-only", "cli.option.files-only", false},
    {ListingOption::MarkDirectories, "mark-dirs", "cli.option.mark-dirs", false},
    {ListingOption::PathHeader, "path-header", "cli.option.path-header", false},
    {ListingOption::FileSize, "size", "cli.option.size", false},
    {ListingOption::Created, "created", "cli.option.created", false},
    {ListingOption::Accessed, "accessed", "cli.option.accessed", false},
    {ListingOption::Modified, "modified", "cli.option.modified", false},
    {ListingOption::HiddenFiles, "no-hidden", "cli.option.no-hidden", true},
    {ListingOption::SystemFiles, "no-system", "cli.option.no-system", true},
};

inline constexpr std::size_t kListingOptionCount = std::size(kListingOptions);

constexpr std::size_t OptionIndex(ListingOption option) {
    return static_cast<std::size_t>(option);
}

// The table holds each value of ListingOption exactly once: an option without its row would
// have no switch, no state at start and no place in the options below.
constexpr bool EachOptionOnce() {
    for (std::size_t value = 0; value < kListingOptionCount; ++value) {
        int rows = 0;
        for (const ListingOptionRow& row : kListingOptions) {
            rows += OptionIndex(row.option) == value ? 1 : 0;
        }
        if (rows != 1) {
            return false;
        }
    }
    return true;
}
static_assert(EachOptionOnce(), "kListingOptions needs one row for each ListingOption");

constexpr const ListingOptionRow& OptionRow(ListingOption option) {
    for (const ListingOptionRow& row : kListingOptions) {
        if (row.option == option) {
            return row;
        }
    }
    // Not reached for an option with its row; in a constant expression it fails the build.
    throw std::out_of_range("ListingOption without a row in kListingOptions");
}

class ListingOptions {
public:
    virtual ~ListingOptions() = default;
    virtual bool IsOn(ListingOption option) const = 0;
};

// Options that stay as they are set, for runs without a window.
class FixedListingOptions : public ListingOptions {
public:
    // As the window starts.
    FixedListingOptions() {
        for (const ListingOptionRow& row : kListingOptions) {
            Set(row.option, row.atStart);
        }
    }
    // An option beyond the table's count throws instead of reading past the set.
    bool IsOn(ListingOption option) const override { return m_on.test(OptionIndex(option)); }
    void Set(ListingOption option, bool on) { m_on.set(OptionIndex(option), on); }

private:
    std::bitset<kListingOptionCount> m_on;
};

} // namespace quillon
