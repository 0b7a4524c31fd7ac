// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/listingreader_p.h"

#include "platform/direntries.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quillon {
namespace {

// Chunks in all: one in the owner's hand, one being written, the rest waiting. A few are enough
// to keep both sides busy; more would only hold memory.
constexpr std::size_t kChunkCount = 5;
// The first chunk holds one line, so that it shows at once; the next ones grow until a chunk
// holds about kChunkChars characters (or kMaxEntries entries, when most are left out).
constexpr std::size_t kFirstChunkEntries[] = {1, 16, 256};
constexpr std::size_t kMaxEntries = 4096;
constexpr qsizetype kChunkChars = 32 * 1024;
// In ReaderUse::Window the chunks before this one are made only when the window asks for them,
// after its event turn for their first entry: the first entry is examined after its own turn,
// the next sixteen after the second's, so a short run sees what was done to the directory at
// its first turns, as it did before the reader had a thread. From there on the reader runs
// ahead.
constexpr std::size_t kOnDemandChunks = 2;
// On a slow file system the lines already written do not wait for the next answer longer than
// this: a chunk this old goes out with its next entry, and one whose entry took this long to
// write goes out at once, as the entry after it is likely to be as slow.
constexpr std::chrono::milliseconds kHeldBackMost{50};
constexpr std::chrono::milliseconds kSlowEntry{1};
// A window that has found nothing to take waits no longer than this for a chunk to fill: long
// enough that a window as fast as the reader still takes hundreds of lines at a time.
constexpr std::chrono::milliseconds kOwnerWaitsMost{2};
// How long a reader that goes waits for its worker to end. A worker ends within an entry once
// stopped, unless a request to the file system hangs; then it is left to end on its own.
constexpr std::chrono::milliseconds kLeaveWorkerAfter{30};

std::size_t EntryLimit(std::size_t chunkIndex) {
    return chunkIndex < std::size(kFirstChunkEntries) ? kFirstChunkEntries[chunkIndex]
                                                      : kMaxEntries;
}

// The event the worker posts to the owner's thread with its news. It carries nothing: the owner
// looks at the shared state when it wakes.
QEvent::Type NewsEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

struct ListingReader::Shared {
    Shared(const QString& directory, const ListingOptions& options, ReaderUse use)
        : writer(directory, options, use), onDemand(use == ReaderUse::Window) {}

    // Fixed after start; then the worker's alone.
    LineWriter writer;
    std::function<std::unique_ptr<platform::DirectorySource>()> open;
    const bool onDemand;
    // Every chunk; the list is fixed after start, each chunk belongs to whoever holds it.
    std::vector<std::unique_ptr<LineBlock>> chunks;

    // Under the lock.
    std::mutex mutex;
    // The worker waits on it for a free chunk or for the owner to ask.
    std::condition_variable changed;
    // The owner waits on it, a moment at most, for the worker to end.
    std::condition_variable ended;
    std::vector<LineBlock*> free;
    std::deque<LineBlock*> ready;
    bool namesRead = false;
    bool finished = false;
    bool workerEnded = false;
    std::size_t directoryCount = 0;
    std::size_t fileCount = 0;
    // Chunks the owner has taken or is waiting for; the first few are made only then.
    std::size_t asked = 0;
    bool skipDirectories = false;
    std::optional<platform::Failure> failure;
    // Where news goes; empty once the owner has gone. A news event not yet taken up is not
    // posted again.
    QObject* newsReceiver = nullptr;
    bool newsPosted = false;
    std::atomic<bool> stop{false};
    // Set while the owner has found nothing to take: the worker then hands over what it has
    // with each entry, however little, rather than keep it for a fuller chunk.
    std::atomic<bool> ownerWaiting{false};

    // The worker's whole run: the names, then each entry into the chunks, then the end.
    void Work();
    // A free chunk for the chunk at chunkIndex, once there is one and, for the first few of a
    // window's run, once the owner has asked for it; null when the run was stopped meanwhile.
    // skip tells whether the owner has skipped the sub-directories.
    LineBlock* FreeChunk(std::size_t chunkIndex, bool& skip);
    void Publish(LineBlock* chunk);
    // Under the lock.
    void PostNews() {
        if (newsReceiver && !newsPosted) {
            newsPosted = true;
            QCoreApplication::postEvent(newsReceiver, new QEvent(NewsEvent()));
        }
    }
};

struct ListingReader::Worker {
    std::thread thread;
};

ListingReader::ListingReader(const QString& directory, const ListingOptions& options,
                             ReaderUse use) {
    Start(nullptr, directory, options, use);
}

ListingReader::ListingReader(std::unique_ptr<platform::DirectorySource> source,
                             const QString& directory, const ListingOptions& options,
                             ReaderUse use) {
    Start(std::move(source), directory, options, use);
}

LineBlock* ListingReader::Shared::FreeChunk(std::size_t chunkIndex, bool& skip) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] {
        return stop.load() || (!free.empty() &&
                               (!onDemand || chunkIndex >= kOnDemandChunks || chunkIndex < asked));
    });
    if (stop.load()) {
        return nullptr;
    }
    skip = skipDirectories;
    LineBlock* chunk = free.back();
    free.pop_back();
    chunk->Clear();
    return chunk;
}

void ListingReader::Shared::Publish(LineBlock* chunk) {
    const std::lock_guard lock(mutex);
    ready.push_back(chunk);
    PostNews();
}

void ListingReader::Shared::Work() {
    std::optional<platform::Failure> readFailure;
    bool read = false;
    try {
        writer.ReadNames(open(), &stop);
        read = true;
    } catch (const platform::Failure& caught) {
        readFailure = caught;
    }
    {
        const std::lock_guard lock(mutex);
        namesRead = true;
        failure = readFailure;
        if (read) {
            directoryCount = writer.DirectoryCount();
            fileCount = writer.FileCount();
        }
        PostNews();
    }

    if (read) {
        const std::size_t directories = writer.DirectoryCount();
        const std::size_t total = directories + writer.FileCount();
        LineBlock* chunk = nullptr;
        std::size_t chunkIndex = 0;
        auto chunkBegun = std::chrono::steady_clock::now();
        for (std::size_t position = 0; position < total; ++position) {
            if (stop.load(std::memory_order_relaxed)) {
                break;
            }
            if (chunk && onDemand && chunk->EntryCount() > 0 && writer.MayWait(position)) {
                // What is written goes to the window before the reader waits for the next.
                Publish(chunk);
                chunk = nullptr;
                ++chunkIndex;
            }
            if (!chunk) {
                bool skip = false;
                chunk = FreeChunk(chunkIndex, skip);
                if (!chunk) {
                    break;
                }
                if (skip && position < directories) {
                    position = directories;
                    if (position == total) {
                        break;
                    }
                }
                chunkBegun = std::chrono::steady_clock::now();
            }
            const auto entryBegun = std::chrono::steady_clock::now();
            if (!writer.Write(position, *chunk)) {
                // The directory went, and its entries with it.
                break;
            }
            const auto written = std::chrono::steady_clock::now();
            // A window shows what is written as it comes; a stream takes full chunks.
            const auto age = written - chunkBegun;
            const bool early =
                onDemand &&
                (age >= kHeldBackMost || written - entryBegun >= kSlowEntry ||
                 (age >= kOwnerWaitsMost && ownerWaiting.load(std::memory_order_relaxed)));
            if (chunk->EntryCount() >= EntryLimit(chunkIndex) ||
                chunk->text.size() >= kChunkChars || early) {
                Publish(chunk);
                chunk = nullptr;
                ++chunkIndex;
            }
        }
        if (chunk) {
            Publish(chunk);
        }
    }

    const std::optional<platform::Failure> removal =
        read ? writer.Removal() : std::optional<platform::Failure>();
    {
        const std::lock_guard lock(mutex);
        if (!failure) {
            failure = removal;
        }
        finished = true;
        PostNews();
        workerEnded = true;
    }
    ended.notify_all();
}

void ListingReader::Start(std::unique_ptr<platform::DirectorySource> source,
                          const QString& directory, const ListingOptions& options, ReaderUse use) {
    m_shared = std::make_shared<Shared>(directory, options, use);
    Shared& shared = *m_shared;
    if (source) {
        // Handed over once, on the worker's thread.
        auto given =
            std::make_shared<std::unique_ptr<platform::DirectorySource>>(std::move(source));
        shared.open = [given] { return std::move(*given); };
    } else {
        shared.open = [] { return platform::OpenDirectorySource(QStringLiteral(".")); };
    }
    for (std::size_t i = 0; i < kChunkCount; ++i) {
        shared.chunks.push_back(std::make_unique<LineBlock>());
        shared.chunks.back()->text.reserve(kChunkChars + 1024);
        shared.free.push_back(shared.chunks.back().get());
    }
    m_newsReceiver = std::make_unique<QObject>();
    shared.newsReceiver = m_newsReceiver.get();
    m_worker = std::make_unique<Worker>();
    // The worker holds the state as long as it runs, which may be longer than the reader.
    m_worker->thread = std::thread([kept = m_shared] { kept->Work(); });
}

ListingReader::~ListingReader() {
    Shared& shared = *m_shared;
    {
        const std::lock_guard lock(shared.mutex);
        shared.stop.store(true);
        shared.newsReceiver = nullptr;
    }
    shared.changed.notify_all();
    // Its news events go with it.
    m_newsReceiver.reset();
    bool ended = false;
    {
        std::unique_lock lock(shared.mutex);
        ended = shared.ended.wait_for(lock, kLeaveWorkerAfter, [&] { return shared.workerEnded; });
    }
    if (ended) {
        m_worker->thread.join();
    } else {
        m_worker->thread.detach();
    }
}

std::optional<std::size_t> ListingReader::DirectoryCount() {
    const std::lock_guard lock(m_shared->mutex);
    m_shared->newsPosted = false;
    return m_shared->namesRead ? std::optional(m_shared->directoryCount) : std::nullopt;
}

std::optional<std::size_t> ListingReader::FileCount() {
    const std::lock_guard lock(m_shared->mutex);
    m_shared->newsPosted = false;
    return m_shared->namesRead ? std::optional(m_shared->fileCount) : std::nullopt;
}

ListingReader::Take ListingReader::TakeChunk() {
    Shared& shared = *m_shared;
    Take taken = Take::Entry;
    {
        const std::lock_guard lock(shared.mutex);
        // Whatever the owner finds now, later news is posted anew.
        shared.newsPosted = false;
        if (m_current) {
            shared.free.push_back(m_current);
            m_current = nullptr;
        }
        if (shared.stop.load()) {
            taken = Take::End;
        } else if (!shared.ready.empty()) {
            m_current = shared.ready.front();
            shared.ready.pop_front();
            m_nextEntry = 0;
            ++m_taken;
            shared.ownerWaiting.store(false, std::memory_order_relaxed);
        } else if (shared.finished) {
            taken = Take::End;
        } else {
            shared.asked = std::max(shared.asked, m_taken + 1);
            shared.ownerWaiting.store(true, std::memory_order_relaxed);
            taken = Take::Later;
        }
    }
    shared.changed.notify_all();
    return taken;
}

void ListingReader::NoteUnexamined(const ListedEntry& entry) {
    if (entry.error != 0) {
        m_outcome.AddUnexamined(entry.name, entry.error);
    }
}

ListingReader::Take ListingReader::Next(ListedEntry& entry) {
    if (m_stopped) {
        return Take::End;
    }
    for (;;) {
        while (m_current && m_nextEntry < m_current->EntryCount()) {
            entry = m_current->Entry(m_nextEntry++);
            if (m_skipDirectories && entry.kind == ListedEntry::Kind::Directory) {
                continue;
            }
            NoteUnexamined(entry);
            return Take::Entry;
        }
        const Take taken = TakeChunk();
        if (taken != Take::Entry) {
            return taken;
        }
    }
}

ListingReader::Take ListingReader::NextText(QStringView& text) {
    if (m_stopped) {
        return Take::End;
    }
    const Take taken = TakeChunk();
    if (taken == Take::Entry) {
        for (std::size_t i = 0; i < m_current->EntryCount(); ++i) {
            NoteUnexamined(m_current->Entry(i));
        }
        m_nextEntry = m_current->EntryCount();
        text = m_current->text;
    }
    return taken;
}

void ListingReader::SkipDirectories() {
    m_skipDirectories = true;
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->skipDirectories = true;
    }
    m_shared->changed.notify_all();
}

void ListingReader::AwaitEvents() {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void ListingReader::Stop() {
    m_stopped = true;
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->stop.store(true);
    }
    m_shared->changed.notify_all();
}

ListingOutcome ListingReader::Finish() {
    Stop();
    ListingOutcome outcome = m_outcome;
    const std::lock_guard lock(m_shared->mutex);
    outcome.failure = m_shared->failure;
    return outcome;
}

} // namespace quillon
