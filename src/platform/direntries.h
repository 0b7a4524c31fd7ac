#pragma once

#include "platform/failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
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

// Time stamps in milliseconds since the epoch (UTC). A stamp outside the years a listing shows
// (see localtime.h) is empty, as one the file system does not keep.
struct EntryTimes {
    std::optional<qint64> created; // empty where the file system keeps no birth time
    std::optional<qint64> accessed;
    std::optional<qint64> modified;
};

struct DirEntry {
    // The name as the program shows it (see ShownName) and as the file system has it.
    QString name;
    QByteArray rawName;
    // A symbolic link counts as what it points to; a broken link is a file.
    bool isDirectory = false;
    // With ReadDetail::Full only; for an entry that could not be examined, statOk is false,
    // the attributes are what the name tells and size and times are empty.
    bool statOk = false;
    int attributes = 0;
    std::optional<qint64> size;
    EntryTimes times;
};

enum class ReadDetail {
    // Name and kind only: a stat only where the directory does not tell the kind.
    KindOnly,
    // Attributes, size and the three time stamps of every entry.
    Full,
};

// A name as the list and the listing show it: decoded from the file system's bytes (a byte that
// is no UTF-8 becomes U+FFFD), each control character (U+0000 to U+001F, U+007F) written as
// "?", so that one entry stays one line, as a terminal's ls shows it. Opening an entry uses its
// raw name, never this text.
QString ShownName(const QByteArray& rawName);
QString ShownName(const QString& decodedName);
// Appends ShownName(rawName) to out; a name of ASCII bytes costs no text of its own.
void AppendShownName(QString& out, QByteArrayView rawName);

// The entries of a directory in the order the directory yields them, without "." and "..".
// Throws Failure when the directory cannot be opened or read.
std::vector<DirEntry> ReadDirectory(const QString& path, ReadDetail detail);

// The names of the entries that are directories (a link counts as what it points to), as
// ReadDetail::KindOnly tells them, without reading names of the other entries into strings.
// Throws Failure when the directory cannot be opened or read.
std::vector<QString> ReadSubDirectoryNames(const QString& path);

// The raw names of the entries that are not directories, each followed by a NUL, appended to
// names, with where each begins appended to starts, in the order the directory yields them.
// Nothing per name but its bytes: a directory of a million files fits in tens of megabytes.
// Throws Failure when the directory cannot be opened or read.
void ReadFileNames(const QString& path, QByteArray& names, std::vector<qsizetype>& starts);

// Hands each entry's name as the file system has it, and whether it is a directory as
// ReadDetail::KindOnly tells it, to visit, in the order the directory yields them, without
// gathering them first, until visit answers false. Throws Failure when the directory cannot be
// opened or read.
void VisitNamesAndKinds(const QString& path,
                        const std::function<bool(QByteArrayView name, bool isDirectory)>& visit);

// Examines single entries of one directory, one at a time and when they are wanted, with what
// ReadDetail::Full reads. Holds the directory open while it lives.
class EntryExaminer {
public:
    // Throws Failure when the directory cannot be opened.
    explicit EntryExaminer(const QString& directoryPath);
    // Examines entries of a directory the caller holds open and closes.
    explicit EntryExaminer(int directoryFd);
    ~EntryExaminer();
    EntryExaminer(const EntryExaminer&) = delete;
    EntryExaminer& operator=(const EntryExaminer&) = delete;

    // Fills kind, size, times and the attributes but attr::ReadOnly of the entry named
    // entry.rawName (entry.name where that is empty); an entry that cannot be examined gets
    // statOk false. Leaves the names as they are.
    void Examine(DirEntry& entry) const;
    void Examine(DirEntry& entry, const char* encodedName) const;
    // Whether this process may not write the entry, as the kernel decides it: one system call,
    // made only where the answer is needed.
    bool ReadOnly(const char* encodedName) const;

    // Whether the directory itself has been removed since it was opened.
    bool DirectoryRemoved() const;

private:
    int m_fd = -1;
    bool m_ownsFd = false;
};

// One directory held open for one listing: its names read in a single pass, its files examined
// relative to it, so that a path longer than the system takes, or one that is no text, never
// has to be passed. A listing reads through this, so that a test can stand in a directory that
// fails where a real one cannot be made to.
class DirectorySource {
public:
    virtual ~DirectorySource() = default;
    // Every entry but "." and ".." once, in the order the directory yields them: the shown
    // names of the sub-directories (a link counts as what it points to), and the raw names of
    // the other entries, each followed by a NUL, with where each begins. Throws Failure when
    // the directory cannot be read or has been removed; nothing is kept of a read that failed.
    virtual void ReadNames(std::vector<QString>& directories, QByteArray& fileNames,
                           std::vector<qsizetype>& fileStarts) = 0;
    // As EntryExaminer does it, for an entry of this directory.
    virtual void Examine(DirEntry& entry, const char* encodedName) const = 0;
    virtual bool ReadOnly(const char* encodedName) const = 0;
    // What reading the directory now fails with when it has been removed since it was opened.
    virtual std::optional<Failure> Removal() const = 0;
};

// Opens the directory at path (the listing passes "."). Throws Failure when it cannot be opened.
std::unique_ptr<DirectorySource> OpenDirectorySource(const QString& path);

} // namespace quillon::platform
