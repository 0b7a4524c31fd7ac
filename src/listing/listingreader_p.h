// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/linewriter_p.h"
#include "listing/listingoptions.h"
#include "listing/listingoutcome.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <memory>
#include <optional>

class QObject;

namespace quillon {

// Lists a directory on a thread of its own: a LineWriter (the worker) writes the lines into
// chunks, which the thread that made the reader (the owner: the window, or the listing without
// one) takes in order. The options are read once, when the reader is made.
//
// How the two meet:
// - A chunk is free, being written (the worker's alone), ready (queued for the owner) or in
//   hand (the owner's alone, until it asks for the next). Free and ready chunks, the counts, the
//   outcome and the stop are kept under one lock.
// - The worker waits for a free chunk when the owner is behind, and in ReaderUse::Window for the
//   owner to ask for the first few. The owner never waits for the worker: DirectoryCount() and
//   Next() answer at once, "not yet" included. With each piece of news (names read, a chunk
//   ready, the end) the worker posts one event to the owner's thread; an owner that has nothing
//   to take gives its thread event turns (AwaitEvents) until the news is there, so a window
//   repaints and hears its keys while the file system is slow.
// - Stop is atomic, so that the worker may look at it between two entries without the lock,
//   and written under the lock, so that a worker about to wait for a chunk cannot miss it.
// - Work that has gone stale is told apart by the stop and by the owner's lifetime: the reader
//   takes its event receiver out of the shared state under the lock before it goes, so nothing
//   is posted to it later. It waits a moment for the worker to end; a worker held up in a
//   request the kernel does not answer is left to end on its own, and what it uses is shared
//   with it, so it outlives the reader.
class ListingReader {
public:
    // Lists the current directory, opened as "." on the worker's thread, which holds for a
    // directory whose path is no text or is too long to pass; directory is its path, for the
    // lines that show it.
    ListingReader(const QString& directory, const ListingOptions& options, ReaderUse use);
    // Lists source instead of the current directory (that one when source is null).
    ListingReader(std::unique_ptr<platform::DirectorySource> source, const QString& directory,
                  const ListingOptions& options, ReaderUse use);
    ~ListingReader();
    ListingReader(const ListingReader&) = delete;
    ListingReader& operator=(const ListingReader&) = delete;

    enum class Take {
        Entry, // one is there
        Later, // not yet: give the thread its events (AwaitEvents) and ask again
        End,   // the listing is over, or was stopped
    };

    // How many sub-directories and files there are, once the names are read; both 0 when the
    // directory could not be read.
    std::optional<std::size_t> DirectoryCount();
    std::optional<std::size_t> FileCount();

    // The next entry in order, a left-out file too. The entry's views stay valid until the
    // next call.
    Take Next(ListedEntry& entry);
    // The text of the next chunk of lines, for an owner that takes them whole.
    Take NextText(QStringView& text);
    // The sub-directories not taken yet are not listed: Next goes on with the files.
    void SkipDirectories();

    // Processes the owner's pending events, waiting for one if there is none; the reader's news
    // is one.
    static void AwaitEvents();

    // Ends the run: the lines not taken yet are dropped and the worker ends soon.
    void Stop();
    // Ends the run as Stop does and tells what it met up to the entries taken: why the
    // directory could not be read or went away, and the files taken that could not be examined.
    ListingOutcome Finish();

private:
    struct Shared;
    struct Worker;

    void Start(std::unique_ptr<platform::DirectorySource> source, const QString& directory,
               const ListingOptions& options, ReaderUse use);
    Take TakeChunk();
    void NoteUnexamined(const ListedEntry& entry);

    // Fixed after start: the state both threads use (its parts say who touches what), and the
    // worker's thread.
    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<Worker> m_worker;

    // Owner side: where the worker posts its news, the chunk in hand and the next entry in it,
    // how many chunks were taken, whether sub-directories are skipped or the run stopped, and
    // what the entries taken met.
    std::unique_ptr<QObject> m_newsReceiver;
    LineBlock* m_current = nullptr;
    std::size_t m_nextEntry = 0;
    std::size_t m_taken = 0;
    bool m_skipDirectories = false;
    bool m_stopped = false;
    ListingOutcome m_outcome;
};

} // namespace quillon
