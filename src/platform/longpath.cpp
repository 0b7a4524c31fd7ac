// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/longpath.h"

#include "platform/failure.h"

#include <QByteArrayList>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon::platform {
namespace {

// Closes a descriptor when it goes out of scope.
struct DescriptorCloser {
    int fd;
    ~DescriptorCloser() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// Where the next piece of a long path ends: at the last separator that keeps the piece shorter
// than the system takes, or -1 where one name alone is too long.
qsizetype PieceEnd(const QByteArray& path, qsizetype from) {
    const qsizetype limit = from + PATH_MAX - 1;
    if (path.size() <= limit) {
        return path.size();
    }
    const qsizetype separator = path.lastIndexOf('/', limit);
    return separator > from ? separator : -1;
}

} // namespace

int OpenLongPath(const QByteArray& path, int flags) {
    if (path.isEmpty() || path.contains('\0')) {
        throw FailureFromErrno(ENOENT);
    }
    flags |= O_CLOEXEC;
    if (path.size() < PATH_MAX) {
        const int fd = ::open(path.constData(), flags);
        if (fd < 0) {
            throw FailureFromErrno(errno);
        }
        return fd;
    }
    // Each piece is looked up from the directory the one before it reached.
    int directory = AT_FDCWD;
    qsizetype from = 0;
    const auto skipSeparators = [&] {
        while (from < path.size() && path[from] == '/') {
            ++from;
        }
    };
    if (path.startsWith('/')) {
        directory = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (directory < 0) {
            throw FailureFromErrno(errno);
        }
        skipSeparators();
    }
    for (;;) {
        const DescriptorCloser closer{directory};
        const qsizetype end = PieceEnd(path, from);
        if (end < 0) {
            throw FailureFromErrno(ENAMETOOLONG);
        }
        const bool last = end == path.size();
        const int fd = ::openat(directory, path.mid(from, end - from).constData(),
                                last ? flags : O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            throw FailureFromErrno(errno);
        }
        if (last) {
            return fd;
        }
        directory = fd;
        from = end;
        skipSeparators();
    }
}

bool IsDirectoryPath(const QByteArray& path) {
    const DescriptorCloser fd{OpenLongPath(path, O_PATH)};
    struct stat status {};
    if (::fstat(fd.fd, &status) != 0) {
        throw FailureFromErrno(errno);
    }
    return S_ISDIR(status.st_mode);
}

void CheckDirectoryUsable(const QByteArray& path) {
    // Opening it for reading is what listing it takes; entering it takes the right to search it.
    const DescriptorCloser fd{OpenLongPath(path, O_RDONLY | O_DIRECTORY)};
    if (::faccessat(fd.fd, ".", X_OK, 0) != 0) {
        throw FailureFromErrno(errno);
    }
}

void EnterDirectory(const QByteArray& path) {
    const DescriptorCloser fd{OpenLongPath(path, O_PATH | O_DIRECTORY)};
    if (::fchdir(fd.fd) != 0) {
        throw FailureFromErrno(errno);
    }
}

QByteArray CleanAbsolutePath(const QByteArray& path, const QByteArray& base) {
    if (path.isEmpty() || (!path.startsWith('/') && base.isEmpty())) {
        throw FailureFromErrno(ENOENT);
    }
    QByteArrayList kept;
    const auto take = [&kept](const QByteArray& from) {
        for (const QByteArray& component : from.split('/')) {
            if (component.isEmpty() || component == ".") {
                continue;
            }
            if (component == "..") {
                if (!kept.isEmpty()) {
                    kept.removeLast();
                }
                continue;
            }
            kept.append(component);
        }
    };
    if (!path.startsWith('/')) {
        take(base);
    }
    take(path);
    return '/' + kept.join('/');
}

} // namespace quillon::platform
