// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/replacedfile_p.h"

#include "platform/failure.h"

#include <QByteArray>

#include <cerrno>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace quillon::platform {
namespace {

// The kinds of attribute a save must not lose: the user's own, and who may read and write.
bool MustKeep(const char* name) {
    return QByteArrayView(name).startsWith("user.") ||
           QByteArrayView(name).startsWith("system.posix_acl_");
}

bool Refused(int errorNumber) {
    return errorNumber == EPERM || errorNumber == EACCES || errorNumber == ENOTSUP;
}

// A path that reaches the file a descriptor stands for, O_PATH ones too.
QByteArray ThroughDescriptor(int fd) {
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// The names of the old file's extended attributes, each ended by a NUL.
std::vector<char> AttributeNames(const QByteArray& file) {
    std::vector<char> names;
    for (;;) {
        const ssize_t size = ::listxattr(file.constData(), nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP) {
                return {};
            }
            throw FailureFromErrno(errno);
        }
        names.resize(static_cast<std::size_t>(size));
        const ssize_t listed = size == 0 ? 0 : ::listxattr(file.constData(), names.data(), size);
        if (listed >= 0) {
            names.resize(static_cast<std::size_t>(listed));
            return names;
        }
        // ERANGE: one was added meanwhile; ask again.
        if (errno != ERANGE) {
            throw FailureFromErrno(errno);
        }
    }
}

void CopyAttribute(const QByteArray& file, const char* name, int newFd) {
    std::vector<char> value;
    ssize_t size = 0;
    for (;;) {
        size = ::getxattr(file.constData(), name, nullptr, 0);
        if (size < 0) {
            break;
        }
        value.resize(static_cast<std::size_t>(size));
        size = size == 0 ? 0 : ::getxattr(file.constData(), name, value.data(), value.size());
        if (size >= 0 || errno != ERANGE) {
            break;
        }
    }
    if (size < 0) {
        // Gone meanwhile: nothing to keep.
        if (errno == ENODATA || (Refused(errno) && !MustKeep(name))) {
            return;
        }
        throw FailureFromErrno(errno);
    }
    if (::fsetxattr(newFd, name, value.data(), static_cast<std::size_t>(size), 0) != 0 &&
        (MustKeep(name) || !Refused(errno))) {
        throw FailureFromErrno(errno);
    }
}

} // namespace

void CarryOver(int oldFile, const struct stat& old, int newFd) {
    if (::fchown(newFd, old.st_uid, old.st_gid) != 0) {
        // Not allowed to give the file away: it stays this process's own.
    }
    const QByteArray file = ThroughDescriptor(oldFile);
    const std::vector<char> names = AttributeNames(file);
    for (std::size_t at = 0; at < names.size();) {
        const char* name = names.data() + at;
        at += QByteArrayView(name).size() + 1;
        CopyAttribute(file, name, newFd);
    }
    // After the access control list, which sets the group bits of its own: the mode has the
    // same, as the old file had both.
    if (::fchmod(newFd, old.st_mode & 07777) != 0) {
        throw FailureFromErrno(errno);
    }
}

void OverwriteInPlace(int fd, off_t size, const ReadPiece& read) {
    struct stat old {};
    if (::fstat(fd, &old) != 0) {
        throw FailureFromErrno(errno);
    }
    if (size > 0) {
        const int reserved = ::posix_fallocate(fd, 0, size);
        if (reserved != 0) {
            // A reservation that failed half-way may have left the file longer.
            if (::ftruncate(fd, old.st_size) != 0) {
                // The old text itself is untouched; only blocks past its end remain.
            }
            throw FailureFromErrno(reserved);
        }
    }
    constexpr std::size_t kPiece = 1 << 20;
    QByteArray buffer(static_cast<qsizetype>(std::min<off_t>(size, kPiece)), Qt::Uninitialized);
    for (off_t done = 0; done < size;) {
        const auto length = static_cast<std::size_t>(std::min<off_t>(size - done, kPiece));
        read(done, buffer.data(), length);
        for (std::size_t written = 0; written < length;) {
            const ssize_t put =
                ::pwrite(fd, buffer.constData() + written, length - written, done + off_t(written));
            if (put < 0) {
                if (errno == EINTR) {
                    continue;
                }
                throw FailureFromErrno(errno);
            }
            written += static_cast<std::size_t>(put);
        }
        done += static_cast<off_t>(length);
    }
    if (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0) {
        throw FailureFromErrno(errno);
    }
}

} // namespace quillon::platform
