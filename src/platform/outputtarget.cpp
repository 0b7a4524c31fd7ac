// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/outputtarget.h"

#include "platform/failure.h"
#include "platform/longpath.h"
#include "platform/replacedfile_p.h"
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
    target.m_identity.standardOutput = true;
    return target;
}

OutputTarget::OutputTarget(const QByteArray& path, bool standardOutputClosed) {
    try {
        Open(path, standardOutputClosed);
    } catch (...) {
        Close();
        throw;
    }
}

void OutputTarget::Open(const QByteArray& path, bool standardOutputClosed) {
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
        struct stat directoryStatus {};
        if (::fstat(m_directory, &directoryStatus) != 0) {
            throw FailureFromErrno(errno);
        }
        m_identity = {false, directoryStatus.st_dev, directoryStatus.st_ino, name};
        MakeDraft();
        return;
    }
    if (S_ISDIR(status.st_mode)) {
        throw FailureFromErrno(EISDIR);
    }
    // Standard output by any name: a closed one stands in for itself at start (see
    // MarkClosedStandardOutput), so its names are known too, and /dev/null stays /dev/null.
    if (IsStandardOutput(status)) {
        if (standardOutputClosed) {
            throw FailureFromErrno(EBADF);
        }
        m_fd = STDOUT_FILENO;
        m_identity.standardOutput = true;
        return;
    }
    m_identity = {false, status.st_dev, status.st_ino, {}};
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
    // Only a file the user could open for writing is replaced, by the user's own right (the
    // real user and groups, as the shell's test -w asks), though the directory would let anyone
    // who may write there put a new file in its place.
    if (::faccessat(m_directory, name.constData(), W_OK, 0) != 0) {
        throw FailureFromErrno(errno);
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
    m_old = ::openat(m_directory, m_name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (m_old < 0) {
        throw FailureFromErrno(errno);
    }
    m_existing = status;
    MakeDraft();
}

void OutputTarget::MakeDraft() {
    // Read too: the bytes of a file with several links are copied from here at Commit.
    m_fd = ::openat(m_directory, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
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
        m_fd = ::openat(m_directory, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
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
    if (m_old >= 0) {
        ::close(std::exchange(m_old, -1));
    }
    if (m_directory >= 0) {
        ::close(std::exchange(m_directory, -1));
    }
}

OutputTarget::OutputTarget(OutputTarget&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_ownsFd(std::exchange(other.m_ownsFd, false)),
      m_readerGone(other.m_readerGone), m_directory(std::exchange(other.m_directory, -1)),
      m_name(std::move(other.m_name)), m_existing(other.m_existing),
      m_old(std::exchange(other.m_old, -1)), m_identity(std::move(other.m_identity)),
      m_unnamed(other.m_unnamed), m_namedDraft(std::exchange(other.m_namedDraft, std::nullopt)),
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
    // As the old file is now, not as it was when the writing began.
    struct stat old {};
    if (m_existing && ::fstat(m_old, &old) != 0) {
        throw FailureFromErrno(errno);
    }
    if (m_existing && old.st_nlink > 1) {
        WriteOverOldFile();
        return;
    }
    // The draft gets what the old file carries; a new file the mode any new file gets here.
    if (m_existing) {
        CarryOver(m_old, old, m_fd);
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

void OutputTarget::WriteOverOldFile() {
    struct stat draft {};
    if (::fstat(m_fd, &draft) != 0) {
        throw FailureFromErrno(errno);
    }
    const QByteArray old = "/proc/self/fd/" + QByteArray::number(m_old);
    // Read access too: where the file system cannot reserve room itself, the C library does it
    // by reading and writing single bytes.
    int file = ::open(old.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (file < 0 && errno == EACCES) {
        file = ::open(old.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    }
    if (file < 0) {
        throw FailureFromErrno(errno);
    }
    try {
        OverwriteInPlace(
            file, draft.st_size, [this](off_t offset, char* buffer, std::size_t length) {
                for (std::size_t done = 0; done < length;) {
                    const ssize_t got =
                        ::pread(m_fd, buffer + done, length - done, offset + off_t(done));
                    if (got < 0 && errno == EINTR) {
                        continue;
                    }
                    if (got <= 0) {
                        throw FailureFromErrno(got < 0 ? errno : EIO);
                    }
                    done += static_cast<std::size_t>(got);
                }
            });
    } catch (const Failure&) {
        ::close(file);
        throw;
    }
    if (::close(file) != 0) {
        throw FailureFromErrno(errno);
    }
    if (m_namedDraft) {
        ::unlinkat(m_directory, m_namedDraft->name.constData(), 0);
    }
    m_committed = true;
}

bool OutputTarget::SameAs(const OutputTarget& other) const {
    return m_identity == other.m_identity;
}

bool OutputTarget::IsTerminal() const {
    return ::isatty(m_fd) == 1;
}

} // namespace quillon::platform
