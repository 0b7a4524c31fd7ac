// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/windowlisting.h"

#include "listing/linewriter_p.h"
#include "listing/listingreader_p.h"
#include "platform/direntries.h"

#include <utility>

namespace quillon {

// The listing alone owns its reader, built for window use; source, directory and options pass to
// it unchanged, and the options are read there once.
WindowListing::WindowListing(std::unique_ptr<platform::DirectorySource> source,
                             const QString& directory, const ListingOptions& options)
    : m_reader(std::make_unique<ListingReader>(std::move(source), directory, options,
                                               ReaderUse::Window)) {}

WindowListing::~WindowListing() = default;

std::optional<std::size_t> WindowListing::DirectoryCount() {
    return m_reader->DirectoryCount();
}

std::optional<std::size_t> WindowListing::FileCount() {
    return m_reader->FileCount();
}

// Translates the reader's answer into the window's own types. Entry is filled only when the reader
// has one, so on Later or End it keeps what it held.
WindowListing::Take WindowListing::Next(Entry& entry) {
    ListedEntry listed;
    switch (m_reader->Next(listed)) {
    case ListingReader::Take::Entry:
        break;
    case ListingReader::Take::Later:
        return Take::Later;
    case ListingReader::Take::End:
        return Take::End;
    }
    // Each reader kind maps to the window kind of the same name; a left-out entry still hands over
    // whatever line and names the reader gave it.
    switch (listed.kind) {
    case ListedEntry::Kind::Directory:
        entry.kind = Entry::Kind::Directory;
        break;
    case ListedEntry::Kind::File:
        entry.kind = Entry::Kind::File;
        break;
    case ListedEntry::Kind::LeftOut:
        entry.kind = Entry::Kind::LeftOut;
        break;
    }
    entry.line = listed.line;
    entry.fromName = listed.fromName;
    entry.name = listed.name;
    return Take::Entry;
}

// Skipping, finishing and waiting pass straight to the reader, so their order rules are the
// reader's.
void WindowListing::SkipDirectories() {
    m_reader->SkipDirectories();
}

ListingOutcome WindowListing::Finish() {
    return m_reader->Finish();
}

void WindowListing::AwaitEvents() {
    ListingReader::AwaitEvents();
}

// Builds no text of its own: it forwards to ListingOpening with the same arguments.
QString WindowListing::Opening(bool afterText, const QString& directory,
                               const ListingOptions& options) {
    return ListingOpening(afterText, directory, options);
}

} // namespace quillon
