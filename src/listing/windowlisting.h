// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/listingoptions.h"
#include "listing/listingoutcome.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <memory>
#include <optional>

namespace quillon {

namespace platform {
class DirectorySource;
}

class ListingReader;

// One directory's listing as a window shows it, entry by entry: the names read and the lines
// written on a thread of their own, file lines beginning with the full path, so that the
// name-only option can change between two lines. The window takes the entries in order and
// gives its thread event turns while the listing is behind; nothing here waits for the file
// system. The options but the name-only one are read once, when the listing is made.
class WindowListing {
public:
    // Lists source, or the current directory (opened as ".") when source is null; directory is
    // its path, for the lines that show it.
    WindowListing(std::unique_ptr<platform::DirectorySource> source, const QString& directory,
                  const ListingOptions& options);
    ~WindowListing();
    WindowListing(const WindowListing&) = delete;
    WindowListing& operator=(const WindowListing&) = delete;

    // One entry; the views stay valid until the next call of Next.
    struct Entry {
        enum class Kind {
            Directory,
            File,
            // A file the attribute filter leaves out, or one gone since the names were read:
            // no line, no name.
            LeftOut,
        };
        Kind kind = Kind::Directory;
        // The whole line with its CR LF; a file's begins with its path.
        QStringView line;
        // The line from the file's bare name on: its line when only names are listed.
        QStringView fromName;
        // The entry's own name, as the status shows it.
        QStringView name;
    };

    enum class Take {
        Entry, // one is there
        Later, // not yet: give the thread its events (AwaitEvents) and ask again
        End,   // the listing is over, or was stopped
    };

    // How many sub-directories and files there are, once the names are read; both 0 when the
    // directory could not be read.
    std::optional<std::size_t> DirectoryCount();
    std::optional<std::size_t> FileCount();

    // The next entry in order, a left-out file too.
    Take Next(Entry& entry);
    // The sub-directories not taken yet are not listed: Next goes on with the files.
    void SkipDirectories();
    // Ends the run and tells what it met up to the entries taken.
    ListingOutcome Finish();

    // Processes the thread's pending events, waiting for one if there is none; the listing's
    // news is one.
    static void AwaitEvents();

    // What a run writes into the pane before the entries: CR LF when the pane holds text
    // already, then, when chosen, the header with the directory and an empty line.
    static QString Opening(bool afterText, const QString& directory, const ListingOptions& options);

private:
    std::unique_ptr<ListingReader> m_reader;
};

} // namespace quillon
