// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/savefile.h"

#include "platform/failure.h"
#include "platform/longpath.h"
#include "platform/replacedfile_p.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <utility>

namespace quillon::platform {
namespace {

// errno is read straight after the failing call; Qt's own error only names the step.
Failure SaveFailure(int errorNumber, const QString& qtError) {
    if (errorNumber == 0) {
        return {failure::General, qtError};
    }
    Failure saveFailure = FailureFromErrno(errorNumber);
    // Creating a file fails with ENOENT only when a directory on its path is missing.
    if (errorNumber == ENOENT) {
        saveFailure.Number = failure::PathNotFound;
    }
    return saveFailure;
}

Failure NotARegularFile() {
    return {failure::PathFileAccess, QStringLiteral("Not a regular file")};
}

// The file a save writes: the path itself, or the regular file a link at the path points to.
// Anything else already there (a directory, a FIFO, a device, a socket, a dangling link) is
// refused untouched, and so is a file that nobody may write, whoever saves, or that the user
// may not.
struct Target {
    QString path;
    std::optional<struct stat> existing;
};

Target Examine(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(encoded.constData(), &status) != 0) {
        if (errno == ENOENT) {
            return {path, std::nullopt};
        }
        throw SaveFailure(errno, {});
    }
    Target target{path, std::nullopt};
    if (S_ISLNK(status.st_mode)) {
        if (::stat(encoded.constData(), &status) != 0) {
            throw NotARegularFile();
        }
        // The link stays a link: the file it points to is written.
        target.path = QFileInfo(path).canonicalFilePath();
    }
    if (S_ISDIR(status.st_mode)) {
        throw FailureFromErrno(EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        throw NotARegularFile();
    }
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        throw FailureFromErrno(EACCES);
    }
    // Only a file the user could open for writing is replaced, by the user's own right (the
    // real user and groups, as the shell's test -w asks), though the directory would let anyone
    // who may write there put a new file in its place.
    if (::access(QFile::encodeName(target.path).constData(), W_OK) != 0) {
        throw SaveFailure(errno, {});
    }
    target.existing = status;
    return target;
}

// Whether a failure to create the temporary file leaves writing the file in place to try.
bool NoRoomForATemporaryFile(int errorNumber) {
    switch (errorNumber) {
    case EACCES: // a directory this process may not write
    case EPERM:
    case ENOSPC: // a device out of inodes
    case EDQUOT:
        return true;
    default:
        return false;
    }
}

// Closes the descriptor however the write ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// Where no temporary file fits beside the file, or where the file has several names, the file
// itself is overwritten, once the room for the new text is reserved (see OverwriteInPlace).
void WriteInPlace(const QString& path, const QByteArray& bytes) {
    const QByteArray encoded = QFile::encodeName(path);
    Descriptor file;
    // Read access too: where the file system cannot reserve room itself, the C library does
    // it by reading and writing single bytes.
    file.fd = ::open(encoded.constData(), O_RDWR | O_CLOEXEC);
    if (file.fd < 0 && errno == EACCES) {
        file.fd = ::open(encoded.constData(), O_WRONLY | O_CLOEXEC);
    }
    if (file.fd < 0) {
        throw SaveFailure(errno, {});
    }
    OverwriteInPlace(file.fd, static_cast<off_t>(bytes.size()),
                     [&bytes](off_t offset, char* buffer, std::size_t length) {
                         std::memcpy(buffer, bytes.constData() + offset, length);
                     });
    const int fd = std::exchange(file.fd, -1);
    if (::close(fd) != 0) {
        throw SaveFailure(errno, {});
    }
}

// Gives the temporary file what the old file carries, before it takes its place.
void CarryOverTo(QSaveFile& file, const QString& oldPath) {
    Descriptor old;
    old.fd = ::open(QFile::encodeName(oldPath).constData(), O_PATH | O_CLOEXEC);
    struct stat status {};
    if (old.fd < 0 || ::fstat(old.fd, &status) != 0) {
        throw SaveFailure(errno, {});
    }
    CarryOver(old.fd, status, file.handle());
}

void WriteAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t step =
            ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (step < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw SaveFailure(errno, QString());
        }
        written += step;
    }
}

// A path longer than the system takes in one call (a folder the window reached a step at a
// time): its directory is opened a piece at a time and the file written relative to it, by the
// same steps as any other: beside it under a temporary name that replaces the old file once all
// is written, with what the old file carries. A link there is written through in place.
void WriteAtLongPath(const QByteArray& path, const QByteArray& bytes) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray name = path.mid(slash + 1);
    if (slash < 0 || name.isEmpty()) {
        throw NotARegularFile();
    }
    const Descriptor directory{
        OpenLongPath(slash == 0 ? QByteArray("/") : path.left(slash), O_RDONLY | O_DIRECTORY)};
    struct stat old {};
    const bool existing = ::fstatat(directory.fd, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (existing && S_ISLNK(old.st_mode)) {
        // Written in place as any file is that cannot be replaced: only once the room for the
        // new text is reserved, so a full disk leaves the old text as it was.
        Descriptor file{
            ::openat(directory.fd, name.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
        if (file.fd < 0 && errno == EACCES) {
            file.fd = ::openat(directory.fd, name.constData(),
                               O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        }
        struct stat target {};
        if (file.fd < 0) {
            throw SaveFailure(errno, QString());
        }
        if (::fstat(file.fd, &target) != 0 || !S_ISREG(target.st_mode)) {
            throw NotARegularFile();
        }
        if (::faccessat(directory.fd, name.constData(), W_OK, 0) != 0) {
            throw SaveFailure(errno, QString());
        }
        OverwriteInPlace(file.fd, static_cast<off_t>(bytes.size()),
                         [&bytes](off_t offset, char* buffer, std::size_t length) {
                             std::memcpy(buffer, bytes.constData() + offset, length);
                         });
        return;
    }
    if (existing && !S_ISREG(old.st_mode)) {
        throw NotARegularFile();
    }
    // The same rules as for any other path: a file nobody may write, or the user may not (by
    // the user's own right), is refused; one of several names is written in place.
    if (existing && (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        throw FailureFromErrno(EACCES);
    }
    if (existing && ::faccessat(directory.fd, name.constData(), W_OK, 0) != 0) {
        throw SaveFailure(errno, QString());
    }
    if (existing && old.st_nlink > 1) {
        const Descriptor file{::openat(directory.fd, name.constData(), O_RDWR | O_CLOEXEC)};
        if (file.fd < 0) {
            throw SaveFailure(errno, QString());
        }
        OverwriteInPlace(file.fd, static_cast<off_t>(bytes.size()),
                         [&bytes](off_t offset, char* buffer, std::size_t length) {
                             std::memcpy(buffer, bytes.constData() + offset, length);
                         });
        return;
    }
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = ".quillon-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::openat(directory.fd, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      0666);
        if (fd < 0 && errno != EEXIST) {
            throw SaveFailure(errno, QString());
        }
    }
    const Descriptor file{fd};
    if (file.fd < 0) {
        throw SaveFailure(EEXIST, QString());
    }
    try {
        WriteAll(file.fd, bytes);
        if (::fsync(file.fd) != 0) {
            throw SaveFailure(errno, QString());
        }
        if (existing) {
            const Descriptor oldFile{
                ::openat(directory.fd, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC)};
            if (oldFile.fd < 0) {
                throw SaveFailure(errno, QString());
            }
            CarryOver(oldFile.fd, old, file.fd);
        }
        if (::renameat(directory.fd, temporary.constData(), directory.fd, name.constData()) != 0) {
            throw SaveFailure(errno, QString());
        }
    } catch (...) {
        ::unlinkat(directory.fd, temporary.constData(), 0);
        throw;
    }
}

} // namespace

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    if (QFile::encodeName(path).size() >= PATH_MAX) {
        WriteAtLongPath(QFile::encodeName(path), bytes);
        return;
    }
    const Target target = Examine(path);
    // A file of several names stays one file: every name shows the new text.
    if (target.existing && target.existing->st_nlink > 1) {
        WriteInPlace(target.path, bytes);
        return;
    }
    QSaveFile file(target.path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int errorNumber = errno;
        // Where no temporary file can be made beside an existing file, the file itself is
        // written in place: the one way left to save there.
        if (target.existing && NoRoomForATemporaryFile(errorNumber)) {
            WriteInPlace(target.path, bytes);
            return;
        }
        throw SaveFailure(errorNumber, file.errorString());
    }
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const Failure failure = SaveFailure(errno, file.errorString());
        file.cancelWriting();
        throw failure;
    }
    if (target.existing) {
        try {
            CarryOverTo(file, target.path);
        } catch (const Failure&) {
            file.cancelWriting();
            throw;
        }
    }
    errno = 0;
    if (!file.commit()) {
        throw SaveFailure(errno, file.errorString());
    }
}

} // namespace quillon::platform
