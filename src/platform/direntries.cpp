#include "platform/direntries.h"

#include "platform/localtime.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <type_traits>

namespace quillon::platform {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// A file system may hold any 64-bit second (tmpfs does, and a copied or crafted file brings it
// along); in milliseconds most of them would not fit. Outside the years a listing shows there is
// no date to show, so such a stamp counts as unknown, and the product can never overflow.
std::optional<qint64> Millis(const struct statx_timestamp& stamp) {
    const qint64 seconds = stamp.tv_sec;
    if (seconds < kEarliestShownSecond || seconds > kLatestShownSecond) {
        return std::nullopt;
    }
    const qint64 millis = std::min<qint64>(stamp.tv_nsec, 999999999) / 1000000;
    return seconds * 1000 + millis;
}

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

// The kernel knows what mode bits do not tell: access lists, capabilities, root, read-only
// mounts and immutable files. A link counts as what it points to.
bool EntryExaminer::ReadOnly(const char* encodedName) const {
    return faccessat(m_fd, encodedName, W_OK, AT_EACCESS) != 0 && errno != ENOENT;
}

bool EntryExaminer::DirectoryRemoved() const {
    struct stat status {};
    return fstat(m_fd, &status) == 0 && status.st_nlink == 0;
}

void EntryExaminer::Examine(DirEntry& entry, const char* encodedName) const {
    // A shown name begins with "." exactly where the raw one does.
    const int hidden = encodedName[0] == '.' ? attr::Hidden : 0;
    struct statx st {};
    if (statx(m_fd, encodedName, AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) {
        const int error = errno;
        // The entry itself tells a broken link from one that is gone, and from a system that
        // cannot or will not say.
        struct statx link {};
        const bool there =
            statx(m_fd, encodedName, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &link) == 0;
        const int linkError = there ? 0 : errno;
        const bool isLink = there && S_ISLNK(link.stx_mode);
        const bool dangling = isLink && (error == ENOENT || error == ELOOP || error == ENOTDIR);
        entry.isDirectory = false;
        entry.attributes = hidden | (isLink ? attr::Archive : 0);
        entry.size.reset();
        entry.times = {};
        if (dangling) {
            entry.examination = Examination::Dangling;
            entry.error = 0;
        } else if (!there && linkError == ENOENT) {
            entry.examination = Examination::Vanished;
            entry.error = ENOENT;
        } else {
            entry.examination = Examination::Failed;
            entry.error = there ? error : linkError;
        }
        return;
    }
    const mode_t mode = st.stx_mode;
    entry.examination = Examination::Done;
    entry.error = 0;
    entry.isDirectory = S_ISDIR(mode);
    int attributes = hidden;
    if (S_ISDIR(mode)) {
        attributes |= attr::Directory;
    } else if (S_ISREG(mode)) {
        attributes |= attr::Archive;
    } else {
        attributes |= attr::System;
    }
    entry.attributes = attributes;
    entry.size = static_cast<qint64>(st.stx_size);
    entry.times.created.reset();
    if (st.stx_mask & STATX_BTIME) {
        entry.times.created = Millis(st.stx_btime);
    }
    entry.times.accessed = Millis(st.stx_atime);
    entry.times.modified = Millis(st.stx_mtime);
}

namespace {

// Throws Failure when the directory cannot be opened.
std::unique_ptr<DIR, DirCloser> OpenDir(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    std::unique_ptr<DIR, DirCloser> dir(opendir(encoded.constData()));
    if (!dir) {
        throw FailureFromErrno(errno);
    }
    return dir;
}

// Calls visit(item, dirFd) for every entry but "." and "..", from where the directory stream
// stands. Throws Failure when the directory cannot be read.
template <typename Visit> void ForEachEntryOf(DIR* dir, Visit visit) {
    const int dirFd = dirfd(dir);
    // A directory removed while it is open (the current one, read as ".") reads as empty; it is
    // gone, and says so.
    struct stat status {};
    if (fstat(dirFd, &status) == 0 && status.st_nlink == 0) {
        throw FailureFromErrno(ENOENT);
    }
    for (;;) {
        errno = 0;
        const dirent* item = readdir(dir);
        if (!item) {
            if (errno != 0) {
                throw FailureFromErrno(errno);
            }
            return;
        }
        if (IsDotOrDotDot(item->d_name)) {
            continue;
        }
        // A visit that answers false ends the reading there.
        if constexpr (std::is_same_v<std::invoke_result_t<Visit&, const dirent*, int>, bool>) {
            if (!visit(item, dirFd)) {
                return;
            }
        } else {
            visit(item, dirFd);
        }
    }
}

// Calls visit(item, dirFd) for every entry but "." and "..", in the order the directory yields
// them. Throws Failure when the directory cannot be opened or read.
template <typename Visit> void ForEachEntry(const QString& path, Visit visit) {
    const std::unique_ptr<DIR, DirCloser> dir = OpenDir(path);
    ForEachEntryOf(dir.get(), visit);
}

// The kind from the directory where it tells it, else from a stat that follows links.
bool IsDirectory(const dirent* item, int dirFd) {
    if (item->d_type != DT_UNKNOWN && item->d_type != DT_LNK) {
        return item->d_type == DT_DIR;
    }
    struct statx st {};
    return statx(dirFd, item->d_name, AT_NO_AUTOMOUNT, STATX_TYPE, &st) == 0 &&
           S_ISDIR(st.stx_mode);
}

} // namespace

QString ShownName(const QString& decodedName) {
    const auto isControl = [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; };
    // Most names hold none: those are returned as they are, without a copy.
    if (std::none_of(decodedName.cbegin(), decodedName.cend(), isControl)) {
        return decodedName;
    }
    QString shown = decodedName;
    std::replace_if(shown.begin(), shown.end(), isControl, QChar(u'?'));
    return shown;
}

QString ShownName(const QByteArray& rawName) {
    return ShownName(QFile::decodeName(rawName));
}

void AppendShownName(QString& out, QByteArrayView rawName) {
    const bool ascii = std::all_of(rawName.begin(), rawName.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        out += ShownName(rawName.toByteArray());
        return;
    }
    const qsizetype start = out.size();
    out.resize(start + rawName.size());
    QChar* to = out.data() + start;
    for (const char c : rawName) {
        *to++ = QChar(c < 0x20 || c == 0x7f ? '?' : c);
    }
}

std::vector<DirEntry> ReadDirectory(const QString& path) {
    std::vector<DirEntry> entries;
    std::optional<EntryExaminer> examiner;
    ForEachEntry(path, [&](const dirent* item, int dirFd) {
        DirEntry entry;
        entry.rawName = QByteArray(item->d_name);
        entry.name = ShownName(entry.rawName);
        if (!examiner) {
            examiner.emplace(dirFd);
        }
        examiner->Examine(entry, item->d_name);
        if (entry.examination == Examination::Done && examiner->ReadOnly(item->d_name)) {
            entry.attributes |= attr::ReadOnly;
        }
        entries.push_back(std::move(entry));
    });
    return entries;
}

void VisitNamesAndKinds(const QString& path,
                        const std::function<bool(QByteArrayView name, bool isDirectory)>& visit) {
    ForEachEntry(path, [&](const dirent* item, int dirFd) {
        return visit(QByteArrayView(item->d_name, qsizetype(std::strlen(item->d_name))),
                     IsDirectory(item, dirFd));
    });
}

namespace {

class OpenDirectory : public DirectorySource {
public:
    explicit OpenDirectory(const QString& path)
        : m_dir(OpenDir(path)), m_examiner(dirfd(m_dir.get())) {}

    void ReadNames(std::vector<QString>& directories, QByteArray& fileNames,
                   std::vector<qsizetype>& fileStarts) override {
        const std::size_t directoryCount = directories.size();
        const qsizetype nameBytes = fileNames.size();
        const std::size_t fileCount = fileStarts.size();
        try {
            ForEachEntryOf(m_dir.get(), [&](const dirent* item, int dirFd) {
                const auto length = static_cast<qsizetype>(std::strlen(item->d_name));
                if (IsDirectory(item, dirFd)) {
                    directories.push_back(ShownName(QByteArray::fromRawData(item->d_name, length)));
                } else {
                    fileStarts.push_back(fileNames.size());
                    fileNames.append(item->d_name, length + 1);
                }
            });
        } catch (const Failure&) {
            directories.resize(directoryCount);
            fileNames.truncate(nameBytes);
            fileStarts.resize(fileCount);
            throw;
        }
    }
    void Examine(DirEntry& entry, const char* encodedName) const override {
        m_examiner.Examine(entry, encodedName);
    }
    bool ReadOnly(const char* encodedName) const override {
        return m_examiner.ReadOnly(encodedName);
    }
    std::optional<Failure> Removal() const override {
        if (m_examiner.DirectoryRemoved()) {
            return FailureFromErrno(ENOENT);
        }
        return std::nullopt;
    }

private:
    std::unique_ptr<DIR, DirCloser> m_dir;
    EntryExaminer m_examiner;
};

} // namespace

std::unique_ptr<DirectorySource> OpenDirectorySource(const QString& path) {
    return std::make_unique<OpenDirectory>(path);
}

} // namespace quillon::platform
