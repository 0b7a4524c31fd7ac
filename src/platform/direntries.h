// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillon::platform {

// Attribute bits of a directory entry, formed from what Linux knows of it.
namespace attr {
constexpr int ReadOnly = 1; // this process may not write it
constexpr int Hidden = 2;   // the name begins with "."
constexpr int System = 4;   // neither a regular file nor a directory: device, FIFO, socket
constexpr int Directory = 16;
constexpr int Archive = 32; // a regular file
} // namespace attr

// The attribute value of an entry from its name and its mode (a link followed), but for
// attr::ReadOnly, which the kernel alone can tell (EntryExaminer::ReadOnly): hidden where the
// name begins with ".", and a directory, a regular file (archive) or anything else (system).
int AttributesOf(const char* encodedName, mode_t mode);

// The fields of an entry a reader shows, besides its kind and attributes. Each is asked of the
// system only where it is wanted: on a network share a field not asked for can cost a round trip.
namespace field {
constexpr unsigned Size = 1;
constexpr unsigned Created = 2;
constexpr unsigned Accessed = 4;
constexpr unsigned Modified = 8;
constexpr unsigned All = Size | Created | Accessed | Modified;
} // namespace field

// Time stamps in milliseconds since the epoch (UTC). A stamp outside the years a listing shows
// (see localtime.h) is empty, as one the file system does not keep.
struct EntryTimes {
    std::optional<qint64> created; // empty where the file system keeps no birth time
    std::optional<qint64> accessed;
    std::optional<qint64> modified;
};

// How examining an entry went.
enum class Examination : std::uint8_t {
    Done,     // kind, attributes, size and times as the file system keeps them
    Dangling, // a link whose target is not there: a file with no size or times
    Vanished, // no entry of that name any more: removed since the directory was read
    Failed,   // the system failed or refused to tell (error says why)
};

struct DirEntry {
    // The name as the program shows it (see ShownName) and as the file system has it.
    QString name;
    QByteArray rawName;
    // A symbolic link counts as what it points to; a broken link is a file.
    bool isDirectory = false;
    // For an entry that was not examined whole, the attributes are what the name tells (and the
    // archive bit for a link), size and times are empty, and error is the system's error number
    // where it failed.
    Examination examination = Examination::Done;
    int error = 0;
    int attributes = 0;
    std::optional<qint64> size;
    EntryTimes times;
};

// A name as the list and the listing show it: decoded from the file system's bytes (a byte that
// is no UTF-8 becomes U+FFFD), each control, bidirectional or zero-width character (see
// IsUnsafeToShow) written as "?", so that one entry stays one line and reads as the name it is,
// as a terminal's ls shows it. Opening an entry uses its raw name, never this text.
QString ShownName(const QByteArray& rawName);
QString ShownName(const QString& decodedName);
// Appends ShownName(rawName) to out; a name of ASCII bytes costs no text of its own.
void AppendShownName(QString& out, QByteArrayView rawName);

// The entries of a directory in the order the directory yields them, without "." and "..", each
// examined. Throws Failure when the directory cannot be opened or read.
std::vector<DirEntry> ReadDirectory(const QString& path);

// Hands each entry's name as the file system has it, and whether it is a directory (a link
// counts as what it points to), to visit, in the order the directory yields them, a few
// thousand at a time, never all gathered first, until visit answers false. Where the directory
// does not tell an entry's kind, one request asks it, many at once where answers are slow. An
// entry that wanted (when given) turns down by its name is neither asked about nor visited.
// Asks nothing more once *stop (when given) is set. Throws Failure when the directory cannot be
// opened or read.
void VisitNamesAndKinds(const QString& path,
                        const std::function<bool(QByteArrayView name, bool isDirectory)>& visit,
                        const std::function<bool(QByteArrayView name)>& wanted = {},
                        const std::atomic<bool>* stop = nullptr);

// A directory held by its place, not opened for reading (O_PATH): holding it asks the file
// system nothing, so the window's thread may take it even where the file system hangs, and a
// reader on another thread reads it later through it, wherever the process's current
// directory has gone by then.
class HeldDirectory {
public:
    // The process's current directory. Throws Failure when it cannot be held.
    static HeldDirectory Current();
    HeldDirectory(HeldDirectory&& other) noexcept;
    HeldDirectory& operator=(HeldDirectory&& other) noexcept;
    ~HeldDirectory();
    HeldDirectory(const HeldDirectory&) = delete;
    HeldDirectory& operator=(const HeldDirectory&) = delete;

    int Fd() const { return m_fd; }
    // Whether it is the root of the whole file system, the one directory that is its own
    // parent. Asks the file system, so it belongs on a reader's thread.
    bool IsRootOfFileSystem() const;

private:
    explicit HeldDirectory(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

// As above, for path taken from the held directory ("." is the held one itself).
void VisitNamesAndKinds(const HeldDirectory& base, const QString& path,
                        const std::function<bool(QByteArrayView name, bool isDirectory)>& visit,
                        const std::function<bool(QByteArrayView name)>& wanted = {},
                        const std::atomic<bool>* stop = nullptr);

// Examines single entries of a directory the caller holds open, one at a time and when they
// are wanted.
class EntryExaminer {
public:
    // Examining asks for the fields given (see field) and no others; those not asked stay empty.
    explicit EntryExaminer(int directoryFd, unsigned fields = field::All)
        : m_fd(directoryFd), m_fields(fields) {}

    // Fills kind, examination, the fields asked for and the attributes but attr::ReadOnly of
    // the entry named encodedName, from one request (a second only where the first failed, to
    // tell a broken link from an entry gone). Leaves the names as they are.
    void Examine(DirEntry& entry, const char* encodedName) const;
    // Whether this process may not write the entry, as the kernel decides it: one system call,
    // made only where the answer is needed.
    bool ReadOnly(const char* encodedName) const;

    // Whether the directory itself has been removed since it was opened.
    bool DirectoryRemoved() const;

    int Fd() const { return m_fd; }
    unsigned Fields() const { return m_fields; }

private:
    int m_fd = -1;
    unsigned m_fields = field::All;
};

// One directory held open for one listing: its names read in a single pass, its files examined
// relative to it, so that a path longer than the system takes, or one that is no text, never
// has to be passed. A listing reads through this, so that a test can stand in a directory that
// fails where a real one cannot be made to.
class DirectorySource {
public:
    virtual ~DirectorySource() = default;
    // Before the names are read: the fields the listing shows (see field), so that nothing else
    // is asked, and the run's stop, after which nothing more is asked.
    virtual void Prepare(unsigned fields, const std::atomic<bool>* stop) {
        (void)fields;
        (void)stop;
    }
    // Every entry but "." and ".." once, in the order the directory yields them: the shown
    // names of the sub-directories (a link counts as what it points to), and the raw names of
    // the other entries, each followed by a NUL, with where each begins. Throws Failure when
    // the directory cannot be read or has been removed; nothing is kept of a read that failed.
    virtual void ReadNames(std::vector<QString>& directories, QByteArray& fileNames,
                           std::vector<qsizetype>& fileStarts) = 0;
    // After ReadNames, for a walk down the tree: the sub-directories' names as the file system
    // has them, in the order of ReadNames' directories, and whether the read told each is a
    // link (listed, never entered). A link the read could not tell stays unmarked: entering
    // never follows one. Empty where the source cannot tell.
    virtual void SubDirectories(std::vector<QByteArray>& rawNames, std::vector<bool>& links) const {
        rawNames.clear();
        links.clear();
    }
    // After the names are read: the files (their places in fileStarts) that will be examined,
    // in the order they will be, so that answers can be asked for ahead. fileNames and
    // fileStarts are those ReadNames filled; they stay as they are while the source lives.
    virtual void WillExamine(const QByteArray& fileNames, const std::vector<qsizetype>& fileStarts,
                             std::vector<std::uint32_t> order) {
        (void)fileNames;
        (void)fileStarts;
        (void)order;
    }
    // As EntryExaminer does it, for an entry of this directory.
    virtual void Examine(DirEntry& entry, const char* encodedName) const = 0;
    // As Examine, for the file at fileIndex of ReadNames' fileStarts; an answer already there
    // (from reading the names, or asked ahead) is used and not asked again.
    virtual void ExamineFile(DirEntry& entry, std::size_t fileIndex, const char* encodedName) {
        (void)fileIndex;
        Examine(entry, encodedName);
    }
    // Whether examining the file at fileIndex can answer at once (its answer is there, or the
    // file system has answered at once so far); false where it would wait for a slow answer,
    // so that what is written before it can be handed on first.
    virtual bool AnswerReady(std::size_t fileIndex) const {
        (void)fileIndex;
        return true;
    }
    virtual bool ReadOnly(const char* encodedName) const = 0;
    // What reading the directory now fails with when it has been removed since it was opened.
    virtual std::optional<Failure> Removal() const = 0;
};

// Opens the directory at path (the listing passes "."). Throws Failure when it cannot be opened.
std::unique_ptr<DirectorySource> OpenDirectorySource(const QString& path);
// Reads the directory held open as directoryFd, from its start, without opening it again; the
// descriptor stays the caller's and must outlive the source. Throws Failure.
std::unique_ptr<DirectorySource> DirectorySourceAt(int directoryFd);

} // namespace quillon::platform
