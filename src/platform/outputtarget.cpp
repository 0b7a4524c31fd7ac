#include "platform/outputtarget.h"

#include "platform/failure.h"
#include "platform/longpath.h"
#include "platform/standardstreams.h"

#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace quillon::platform {
namespace {

constexpr int kDraftAttempts = 100;

Failure NotARegularFile() {
    return {failure::PathFileAccess, QStringLiteral("Not a regular file")};
}

// The directory part and the name of a path; the directory is "." for a bare name.
std::pair<QByteArray, QByteArray> SplitPath(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return {QByteArrayLiteral("."), path};
    }
    return {slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

// The path the kernel gives a descriptor: where a link at the path leads in the end.
QByteArray PathOf(int fd) {
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t length = ::readlink(link.constData(), buffer.data(), buffer.size());
        if (length < 0) {
            throw FailureFromErrno(errno);
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return QByteArray(buffer.data(), length);
        }
        buffer.resize(buffer.size() * 2);
    }
}

QByteArray RandomDraftName() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = QByteArrayLiteral(".quillon-");
    for (int i = 0; i < 8; ++i) {
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    }
    return name;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsStandardOutput(const struct stat& status) {
    struct stat output {};
    return ::fstat(STDOUT_FILENO, &output) == 0 && SameFile(output, status);
}

// O_TMPFILE fails so where a file system has no unnamed files (vfat, NFS) or the kernel none.
bool NoUnnamedFiles(int errorNumber) {
    return errorNumber == EOPNOTSUPP || errorNumber == EISDIR || errorNumber == EINVAL;
}

} // namespace

bool InCurrentDirectory(const DraftFile& draft) {
    struct stat current {};
    return ::stat(".", &current) == 0 && current.st_dev == draft.device &&
           current.st_ino == draft.directory;
}

OutputTarget OutputTarget::StandardOutput(bool closedAtStart) {
    if (closedAtStart) {
        throw FailureFromErrno(EBADF);
    }
    OutputTarget target;
    target.m_fd = STDOUT_FILENO;
    return target;
}

OutputTarget::OutputTarget(const QByteArray& path) {
    try {
        Open(path);
    } catch (...) {
        Close();
        throw;
    }
}

void OutputTarget::Open(const QByteArray& path) {
    if (path.isEmpty()) {
        throw FailureFromErrno(ENOENT);
    }
    auto [directory, name] = SplitPath(path);
    if (name.isEmpty() || name == "." || name == "..") {
        throw FailureFromErrno(EISDIR);
    }
    m_directory = OpenLongPath(directory, O_PATH | O_DIRECTORY);
    m_name = name;
    struct stat status {};
    if (::fstatat(m_directory, name.constData(), &status, 0) != 0) {
        const int error = errno;
        struct stat link {};
        if (error == ENOENT &&
            ::fstatat(m_directory, name.constData(), &link, AT_SYMLINK_NOFOLLOW) == 0) {
            // A link that leads nowhere is refused.
            throw NotARegularFile();
        }
        if (error != ENOENT) {
            throw FailureFromErrno(error);
        }
        MakeDraft();
        return;
    }
    if (S_ISDIR(status.st_mode)) {
        throw FailureFromErrno(EISDIR);
    }
    if (IsStandardOutput(status)) {
        m_fd = STDOUT_FILENO;
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        // A terminal, a device, a pipe: written as it stands. A pipe waits here for its reader.
        m_fd = ::openat(m_directory, name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (m_fd < 0) {
            throw FailureFromErrno(errno);
        }
        m_ownsFd = true;
        return;
    }
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        throw FailureFromErrno(EACCES);
    }
    struct stat self {};
    if (::fstatat(m_directory, name.constData(), &self, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(self.st_mode)) {
        // The link stays a link: the file it leads to is replaced, where the kernel finds it.
        const int reached = ::openat(m_directory, name.constData(), O_PATH | O_CLOEXEC);
        if (reached < 0) {
            throw FailureFromErrno(errno);
        }
        QByteArray resolved;
        try {
            resolved = PathOf(reached);
        } catch (const Failure&) {
            ::close(reached);
            throw;
        }
        ::close(reached);
        std::tie(directory, m_name) = SplitPath(resolved);
        ::close(std::exchange(m_directory, -1));
        m_directory = OpenLongPath(directory, O_PATH | O_DIRECTORY);
    }
    m_existing = status;
    MakeDraft();
}

void OutputTarget::MakeDraft() {
    m_fd = ::openat(m_directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (m_fd >= 0) {
        m_ownsFd = true;
        // It gets its name through the descriptor table; without one in sight it gets a name now.
        const QByteArray link = "/proc/self/fd/" + QByteArray::number(m_fd);
        if (::access(link.constData(), F_OK) == 0) {
            m_unnamed = true;
            return;
        }
        ::close(m_fd);
        m_fd = -1;
    } else if (!NoUnnamedFiles(errno)) {
        throw FailureFromErrno(errno);
    }
    struct stat directory {};
    if (::fstat(m_directory, &directory) != 0) {
        throw FailureFromErrno(errno);
    }
    for (int attempt = 0; attempt < kDraftAttempts; ++attempt) {
        const QByteArray name = RandomDraftName();
        m_fd =
            ::openat(m_directory, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_fd >= 0) {
            m_ownsFd = true;
            m_namedDraft = DraftFile{directory.st_dev, directory.st_ino, name};
            return;
        }
        if (errno != EEXIST) {
            throw FailureFromErrno(errno);
        }
    }
    throw FailureFromErrno(EEXIST);
}

OutputTarget::~OutputTarget() {
    Close();
}

void OutputTarget::Close() {
    if (m_namedDraft && !m_committed && m_directory >= 0) {
        ::unlinkat(m_directory, m_namedDraft->name.constData(), 0);
    }
    if (m_ownsFd) {
        ::close(std::exchange(m_fd, -1));
        m_ownsFd = false;
    }
    if (m_directory >= 0) {
        ::close(std::exchange(m_directory, -1));
    }
}

OutputTarget::OutputTarget(OutputTarget&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_ownsFd(std::exchange(other.m_ownsFd, false)),
      m_readerGone(other.m_readerGone), m_directory(std::exchange(other.m_directory, -1)),
      m_name(std::move(other.m_name)), m_existing(other.m_existing), m_unnamed(other.m_unnamed),
      m_namedDraft(std::exchange(other.m_namedDraft, std::nullopt)),
      m_committed(other.m_committed) {}

bool OutputTarget::Write(QByteArrayView bytes) {
    if (m_readerGone) {
        return false;
    }
    const int error = WriteAll(m_fd, bytes);
    if (error == EPIPE) {
        m_readerGone = true;
        return false;
    }
    if (error != 0) {
        throw FailureFromErrno(error);
    }
    return true;
}

void OutputTarget::Commit() {
    if (m_committed || (!m_unnamed && !m_namedDraft)) {
        m_committed = true;
        return;
    }
    // The draft gets the old file's mode back and, where this process may give them, its owner
    // and group (owner first: changing it clears the set-user-ID and set-group-ID bits); a new
    // file the mode any new file gets here.
    if (m_existing) {
        if (::fchown(m_fd, m_existing->st_uid, m_existing->st_gid) != 0) {
            // Not allowed to give the file away: it stays this process's own.
        }
        ::fchmod(m_fd, m_existing->st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(m_fd, 0666 & ~mask);
    }
    // A file system that writes back late (NFS) tells of a failed write only here.
    if (::fsync(m_fd) != 0) {
        throw FailureFromErrno(errno);
    }
    if (m_namedDraft) {
        if (::renameat(m_directory, m_namedDraft->name.constData(), m_directory,
                       m_name.constData()) != 0) {
            throw FailureFromErrno(errno);
        }
        m_committed = true;
        return;
    }
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (int attempt = 0; attempt < kDraftAttempts; ++attempt) {
        const QByteArray name = RandomDraftName();
        if (::linkat(AT_FDCWD, link.constData(), m_directory, name.constData(),
                     AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) {
                continue;
            }
            throw FailureFromErrno(errno);
        }
        if (::renameat(m_directory, name.constData(), m_directory, m_name.constData()) != 0) {
            const Failure failure = FailureFromErrno(errno);
            ::unlinkat(m_directory, name.constData(), 0);
            throw failure;
        }
        m_committed = true;
        return;
    }
    throw FailureFromErrno(EEXIST);
}

} // namespace quillon::platform
