// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/treewalk.h"

#include "platform/direntries.h"
#include "platform/longpath.h"
#include "platform/names.h"

#include <QString>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace quillon::platform {
namespace {

// Deleter for the directory stream: closedir also closes the duplicate descriptor the stream was
// opened on, while m_fd itself stays open.
struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// True for "." and ".." only; it stops at the first byte that differs, so names such as ".a" or
// "..b" are kept.
bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Nanoseconds are clamped, so a reported 1000000000 becomes 999999999 and never leaves the second.
Timestamp StampOf(const struct statx_timestamp& stamp) {
    return Timestamp{stamp.tv_sec, static_cast<int>(std::min<quint32>(stamp.tv_nsec, 999999999))};
}

NodeKind KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return NodeKind::Directory;
    }
    if (S_ISREG(mode)) {
        return NodeKind::File;
    }
    return S_ISLNK(mode) ? NodeKind::Link : NodeKind::Other;
}

// Device and inode of an open descriptor; nullopt on failure, with errno still set by fstat, which
// callers turn into a Failure.
std::optional<DirectoryIdentity> IdentityOf(int fd) {
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        return std::nullopt;
    }
    return DirectoryIdentity{status.st_dev, status.st_ino};
}

} // namespace

// position counts in sorted order: fileOrder maps it to an index into fileStarts, whose offset
// into fileNames RawNameAt reads.
QByteArrayView DirectoryNames::FileName(std::size_t position) const {
    return RawNameAt(fileNames, fileStarts, fileOrder[position]);
}

OpenedDirectory::~OpenedDirectory() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

// Closes the descriptor held so far before taking the other's, and leaves the other at -1 so its
// destructor closes nothing; assigning to itself keeps the descriptor open.
OpenedDirectory& OpenedDirectory::operator=(OpenedDirectory&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void OpenedDirectory::ReadNames(DirectoryNames& names, bool withFiles) const {
    // Reset first, so no names from an earlier read survive, even when this one throws partway.
    names = DirectoryNames{};
    // A descriptor of its own for the directory stream, which closes it; it shares the open
    // directory, so nothing is looked up again, and the reading starts at the beginning.
    const int fd = fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        throw FailureFromErrno(errno);
    }
    const std::unique_ptr<DIR, DirCloser> dir(fdopendir(fd));
    if (!dir) {
        const int error = errno;
        ::close(fd);
        throw FailureFromErrno(error);
    }
    // The duplicate shares its file offset with m_fd, so an earlier read would leave it at the
    // end; rewinding makes every call list the whole directory.
    rewinddir(dir.get());
    std::vector<QByteArray> directories;
    std::vector<bool> linked;
    for (;;) {
        // Cleared before each call because readdir returns null both at the end and on error, and
        // only errno tells them apart.
        errno = 0;
        const dirent* item = readdir(dir.get());
        if (!item) {
            if (errno != 0) {
                throw FailureFromErrno(errno);
            }
            break;
        }
        if (IsDotOrDotDot(item->d_name)) {
            continue;
        }
        bool isDirectory = item->d_type == DT_DIR;
        bool isLink = item->d_type == DT_LNK;
        // Where the file system gives no type, statx on the entry itself (not following links)
        // decides; if that fails, the entry counts as a file.
        if (item->d_type == DT_UNKNOWN) {
            struct statx st {};
            if (statx(m_fd, item->d_name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &st) ==
                0) {
                isDirectory = S_ISDIR(st.stx_mode);
                isLink = S_ISLNK(st.stx_mode);
            }
        }
        if (isLink) {
            // Listed as what it points to, as the window lists it.
            struct statx st {};
            isDirectory = statx(m_fd, item->d_name, AT_NO_AUTOMOUNT, STATX_TYPE, &st) == 0 &&
                          S_ISDIR(st.stx_mode);
        }
        const auto length = static_cast<qsizetype>(std::strlen(item->d_name));
        if (isDirectory) {
            directories.emplace_back(item->d_name, length);
            linked.push_back(isLink);
        } else if (withFiles) {
            // Each name is stored with its terminating NUL in one byte array: "a" then "bc" give
            // fileNames "a\0bc\0" and starts 0 and 2.
            names.fileStarts.push_back(names.fileNames.size());
            names.fileNames.append(item->d_name, length + 1);
        }
    }
    std::vector<QString> shown;
    shown.reserve(directories.size());
    for (const QByteArray& name : directories) {
        shown.push_back(ShownName(name));
    }
    // Sorted by the shown name, while the raw bytes and the linked flag move by the same order, so
    // linked[i] stays with directories[i].
    const std::vector<std::size_t> order = NameOrder(shown, NameKind::Directory);
    names.directories.reserve(order.size());
    names.linked.reserve(order.size());
    for (const std::size_t index : order) {
        names.directories.push_back(std::move(directories[index]));
        names.linked.push_back(linked[index]);
    }
    names.fileOrder = FileNameOrder(names.fileNames, names.fileStarts);
}

void OpenedDirectory::Examine(const char* name, bool follow, EntryFacts& facts) const {
    facts = EntryFacts{};
    constexpr unsigned kWanted = STATX_TYPE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME;
    struct statx st {};
    const int flags = AT_NO_AUTOMOUNT | (follow ? 0 : AT_SYMLINK_NOFOLLOW);
    if (statx(m_fd, name, flags, kWanted, &st) != 0) {
        const int error = errno;
        struct statx link {};
        const bool there = follow && statx(m_fd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                                           STATX_TYPE, &link) == 0;
        // With follow set, a second look without following tells a link whose target is missing
        // from an entry that is gone (vanished) or any other error (kept in error).
        if (there && S_ISLNK(link.stx_mode) &&
            (error == ENOENT || error == ELOOP || error == ENOTDIR)) {
            // A link whose target is not there: a file with no size or times.
            return;
        }
        if (error == ENOENT && !there) {
            facts.vanished = true;
        } else {
            facts.error = error;
        }
        return;
    }
    // Each field is filled only when stx_mask says the file system supplied it; a missing type
    // gives Other, and missing sizes or times stay as EntryFacts leaves them.
    facts.kind = (st.stx_mask & STATX_TYPE) ? KindOf(st.stx_mode) : NodeKind::Other;
    if (st.stx_mask & STATX_SIZE) {
        facts.size = static_cast<qint64>(st.stx_size);
    }
    if (st.stx_mask & STATX_BTIME) {
        facts.created = StampOf(st.stx_btime);
    }
    if (st.stx_mask & STATX_ATIME) {
        facts.accessed = StampOf(st.stx_atime);
    }
    if (st.stx_mask & STATX_MTIME) {
        facts.modified = StampOf(st.stx_mtime);
    }
}

int OpenedDirectory::FilterAttributes(const char* name) const {
    struct statx st {};
    if (statx(m_fd, name, AT_NO_AUTOMOUNT, STATX_TYPE, &st) != 0) {
        // A broken link, or one the system will not tell about: taken for a plain file.
        return (name[0] == '.' ? attr::Hidden : 0) | attr::Archive;
    }
    int attributes = AttributesOf(name, st.stx_mode);
    // Only a hidden or system entry is checked, by the effective user's right (AT_EACCESS); ENOENT
    // means it went away meanwhile and adds no ReadOnly.
    if ((attributes & (attr::Hidden | attr::System)) &&
        faccessat(m_fd, name, W_OK, AT_EACCESS) != 0 && errno != ENOENT) {
        attributes |= attr::ReadOnly;
    }
    return attributes;
}

void OpenedDirectory::Enter() const {
    // fchdir changes the working directory of the whole process.
    if (fchdir(m_fd) != 0) {
        throw FailureFromErrno(errno);
    }
}

// The walk starts from the working directory as it stands; path only names it in reported paths.
// Its identity is the first entered, so a loop back to it is skipped, and its device bounds a walk
// on one file system.
void TreeWalk::Start(const QByteArray& path) {
    m_levels.clear();
    m_entered.clear();
    const int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        throw FailureFromErrno(errno);
    }
    m_current = OpenedDirectory(fd);
    const std::optional<DirectoryIdentity> identity = IdentityOf(m_current.Fd());
    if (!identity) {
        throw FailureFromErrno(errno);
    }
    m_rootDevice = identity->device;
    m_entered.insert(*identity);
    m_path = path;
    m_levels.push_back(Level{*identity, {}, m_path.size()});
    m_currentDepth = 0;
}

// Reversed so that pop_back in Next hands the names out in the order given; they belong to the top
// level, the directory Next last entered, or the root after Start.
void TreeWalk::Enter(std::vector<QByteArray> names) {
    std::reverse(names.begin(), names.end());
    m_levels.back().pending = std::move(names);
}

bool TreeWalk::Ascend() {
    const Level& target = m_levels.back();
    // m_currentDepth is the depth of the open directory and m_levels.size() - 1 that of the top
    // level, so the difference counts the ".." steps: open at depth 3 with the top at depth 1
    // gives "../..".
    const std::size_t depth = m_currentDepth - (m_levels.size() - 1);
    const QByteArray path = m_path.left(target.pathLength);
    QByteArray up;
    for (std::size_t i = 0; i < depth; ++i) {
        up += i == 0 ? ".." : "/..";
    }
    // Up through "..", which crosses a mount the way down did; where the tree has changed
    // meanwhile, the path itself.
    int fd = openat(m_current.Fd(), up.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && IdentityOf(fd) != target.identity) {
        ::close(fd);
        fd = -1;
    }
    // Failing that, the saved path is opened a piece at a time, and accepted only if it is still
    // the directory recorded on the way down.
    if (fd < 0) {
        try {
            fd = OpenLongPath(path, O_RDONLY | O_DIRECTORY);
        } catch (const Failure&) {
            fd = -1;
        }
        if (fd >= 0 && IdentityOf(fd) != target.identity) {
            ::close(fd);
            fd = -1;
        }
    }
    // Cut back even on failure, so Next reports the directory it could not reach.
    m_path = path;
    if (fd < 0) {
        return false;
    }
    m_current = OpenedDirectory(fd);
    m_currentDepth = m_levels.size() - 1;
    return true;
}

// Depth first: each true return leaves m_current, m_path and a new empty top level set for the
// directory just entered, ready for Enter; false once every level is exhausted.
bool TreeWalk::Next(const std::function<void(const QByteArray& path, const Failure&)>& failed) {
    while (!m_levels.empty()) {
        Level& top = m_levels.back();
        if (top.pending.empty()) {
            // Dropping a finished level does not move up; m_currentDepth stays, and one Ascend
            // climbs all the way once a level with names left is reached.
            m_levels.pop_back();
            continue;
        }
        if (m_currentDepth > m_levels.size() - 1) {
            if (!Ascend()) {
                // Moved or removed since: what was still to enter below it is out of reach.
                failed(m_path, FailureFromErrno(ENOENT));
                top.pending.clear();
                continue;
            }
        }
        const QByteArray name = std::move(top.pending.back());
        top.pending.pop_back();
        m_path.truncate(top.pathLength);
        if (!m_path.endsWith('/')) {
            m_path += '/';
        }
        m_path += name;
        // O_NOFOLLOW: a link is never entered here, though ReadNames lists links to directories
        // among directories.
        const int fd = openat(m_current.Fd(), name.constData(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            const int error = errno;
            // Replaced by a link or a file since its name was read: no directory to enter.
            if (error != ENOTDIR && error != ELOOP) {
                failed(m_path, FailureFromErrno(error));
            }
            m_path.truncate(top.pathLength);
            continue;
        }
        // Wrapped at once, so each continue below closes the descriptor through its destructor.
        OpenedDirectory child(fd);
        const std::optional<DirectoryIdentity> identity = IdentityOf(fd);
        if (!identity) {
            failed(m_path, FailureFromErrno(errno));
            m_path.truncate(top.pathLength);
            continue;
        }
        // A directory on another device when one file system is asked, or one already entered (the
        // same device and inode reached again), is passed over without a report.
        if ((m_oneFileSystem && identity->device != m_rootDevice) ||
            !m_entered.insert(*identity).second) {
            m_path.truncate(top.pathLength);
            continue;
        }
        m_current = std::move(child);
        m_levels.push_back(Level{*identity, {}, m_path.size()});
        m_currentDepth = m_levels.size() - 1;
        return true;
    }
    return false;
}

} // namespace quillon::platform
