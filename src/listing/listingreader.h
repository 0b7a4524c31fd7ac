#pragma once

#include "listing/listingoptions.h"
#include "platform/failure.h"

#include <QString>
#include <QStringView>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quillon {

namespace platform {
class DirectorySource;
}

// One entry as the reader wrote it. The views stay valid until the reader is asked for the next
// entry.
struct ListedEntry {
    enum class Kind : std::uint8_t {
        Directory,
        File,
        LeftOut, // a file the attribute filter leaves out: no line, no name
    };
    Kind kind = Kind::Directory;
    // The whole line with its CR LF. In ReaderUse::Window a file line begins with the path.
    QStringView line;
    // The line from the file's bare name on: its line when only names are listed.
    QStringView fromName;
    // The entry's own name, as the status shows it.
    QStringView name;
};

enum class ReaderUse {
    // For the window: file lines begin with the full path and tell where the bare name
    // begins, so that the name-only option can change between two lines. The first chunks are
    // made only when asked for: a run of a handful of entries examines each at its turn.
    Window,
    // Without a window: lines as the options say, made ahead from the start.
    Stream,
};

// Lists the current directory on a thread of its own: its names read in one pass and sorted
// into name order, sub-directories first, then each file examined, filtered and its whole line
// written, into chunks of text handed over through a short queue and used again once read.
// The options are read once, when the reader is made; the directory is opened then too.
class ListingReader {
public:
    // directory is the current directory's path, for the file lines that show it.
    ListingReader(const QString& directory, const ListingOptions& options, ReaderUse use);
    // Lists source instead of the current directory.
    ListingReader(std::unique_ptr<platform::DirectorySource> source, const QString& directory,
                  const ListingOptions& options, ReaderUse use);
    // Stops the thread and waits for it.
    ~ListingReader();
    ListingReader(const ListingReader&) = delete;
    ListingReader& operator=(const ListingReader&) = delete;

    // How many sub-directories and files there are; waits until the names are read. Both are
    // 0 when the directory could not be read.
    std::size_t DirectoryCount();
    std::size_t FileCount();

    // The next entry in order (a left-out file too), waiting for it; false at the end.
    bool Next(ListedEntry& entry);
    // The text of the next chunk of lines, for a reader that takes them whole; false at the end.
    bool NextText(QStringView& text);

    // Ends the run: the lines not taken yet are dropped and the thread ends soon.
    void Stop();
    // Ends the run as Stop does, waits for the thread and tells why the directory could not be
    // read or went away, if it did.
    std::optional<platform::Failure> Finish();

private:
    struct Chunk;
    class Writer;

    void Start(std::unique_ptr<platform::DirectorySource> source, const QString& directory,
               const ListingOptions& options, ReaderUse use);
    void Run(Writer& writer);
    bool TakeChunk();
    void WaitForNames();
    // The reader's side of the queue.
    Chunk* FreeChunk(std::size_t index);
    void Publish(Chunk* chunk);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<Chunk>> m_chunks;
    std::vector<Chunk*> m_free;
    std::deque<Chunk*> m_ready;
    bool m_namesRead = false;
    bool m_finished = false;
    std::size_t m_directoryCount = 0;
    std::size_t m_fileCount = 0;
    // Chunks taken or waited for by the reading side; the first few are made only then.
    std::size_t m_asked = 0;
    bool m_onDemand = false;
    std::optional<platform::Failure> m_failure;
    std::atomic<bool> m_stop{false};

    // The reading side's chunk in hand and the next entry in it.
    Chunk* m_current = nullptr;
    std::size_t m_nextMark = 0;

    std::unique_ptr<Writer> m_writer;
    std::thread m_thread;
};

} // namespace quillon
