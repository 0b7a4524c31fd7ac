#pragma once

#include <bitset>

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
constexpr int kListingOptionCount = 9;

class ListingOptions {
public:
    virtual ~ListingOptions() = default;
    virtual bool IsOn(ListingOption option) const = 0;
};

// Options that stay as they are set, for runs without a window.
class FixedListingOptions : public ListingOptions {
public:
    // As the window starts: system and hidden files listed, everything else off.
    FixedListingOptions() {
        Set(ListingOption::SystemFiles, true);
        Set(ListingOption::HiddenFiles, true);
    }
    bool IsOn(ListingOption option) const override { return m_on[Index(option)]; }
    void Set(ListingOption option, bool on) { m_on[Index(option)] = on; }

private:
    static std::size_t Index(ListingOption option) { return static_cast<std::size_t>(option); }
    std::bitset<kListingOptionCount> m_on;
};

} // namespace quillon
