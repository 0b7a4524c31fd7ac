#include "platform/savefile.h"

#include "platform/failure.h"
#include "platform/longpath.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <cstdio>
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
// refused untouched, and so is a file that nobody may write, whoever saves.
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
    target.existing = status;
    return target;
}

// A replaced file is a new file: it gets the old one's exact mode back and, where this process
// may give them, its owner and group.
void KeepModeAndOwner(const QString& path, const struct stat& old) {
    const QByteArray encoded = QFile::encodeName(path);
    // Owner first: changing it clears the set-user-ID and set-group-ID bits.
    if (::chown(encoded.constData(), old.st_uid, old.st_gid) != 0) {
        // Not allowed to give the file away: it stays this process's own.
    }
    ::chmod(encoded.constData(), old.st_mode & 07777);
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

// Where no temporary file fits beside the file, the file itself is overwritten. The room for
// the new text is reserved before a byte of the old one is touched, so a device or quota
// without that room, or a file size limit, refuses the save and leaves the old file as it was.
// Once reserved, the blocks are this file's: writing into them cannot run out of room on file
// systems that overwrite in place.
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
    struct stat old {};
    if (::fstat(file.fd, &old) != 0) {
        throw SaveFailure(errno, {});
    }
    const auto size = static_cast<off_t>(bytes.size());
    if (size > 0) {
        const int reserved = ::posix_fallocate(file.fd, 0, size);
        if (reserved != 0) {
            // A reservation that failed half-way may have left the file longer.
            if (::ftruncate(file.fd, old.st_size) != 0) {
                // The old text itself is untouched; only blocks past its end remain.
            }
            throw SaveFailure(reserved, {});
        }
    }
    for (off_t done = 0; done < size;) {
        const ssize_t written = ::pwrite(file.fd, bytes.constData() + done,
                                         static_cast<std::size_t>(size - done), done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw SaveFailure(errno, {});
        }
        done += written;
    }
    if (::ftruncate(file.fd, size) != 0 || ::fsync(file.fd) != 0) {
        throw SaveFailure(errno, {});
    }
    const int fd = std::exchange(file.fd, -1);
    if (::close(fd) != 0) {
        throw SaveFailure(errno, {});
    }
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
// is written, the old file's mode and owner kept. A link there is written through in place.
void WriteAtLongPath(const QByteArray& path, const QByteArray& bytes) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray name = path.mid(slash + 1);
    if (slash < 0 || name.isEmpty()) {
        throw NotARegularFile();
    }
    const Descriptor directory(
        OpenLongPath(slash == 0 ? QByteArray("/") : path.left(slash), O_RDONLY | O_DIRECTORY));
    struct stat old {};
    const bool existing = ::fstatat(directory.fd, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (existing && S_ISLNK(old.st_mode)) {
        const Descriptor file{
            ::openat(directory.fd, name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY)};
        struct stat target {};
        if (file.fd < 0) {
            throw SaveFailure(errno, QString());
        }
        if (::fstat(file.fd, &target) != 0 || !S_ISREG(target.st_mode)) {
            throw NotARegularFile();
        }
        WriteAll(file.fd, bytes);
        if (::ftruncate(file.fd, bytes.size()) != 0) {
            throw SaveFailure(errno, QString());
        }
        return;
    }
    if (existing && !S_ISREG(old.st_mode)) {
        throw NotARegularFile();
    }
    if (existing && ::faccessat(directory.fd, name.constData(), W_OK, AT_EACCESS) != 0) {
        throw SaveFailure(errno, QString());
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
            ::fchmod(file.fd, old.st_mode & 07777);
            // Only an owner the user may give: refused otherwise, and the file stays the user's.
            static_cast<void>(::fchown(file.fd, old.st_uid, old.st_gid));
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
    errno = 0;
    if (!file.commit()) {
        throw SaveFailure(errno, file.errorString());
    }
    if (target.existing) {
        KeepModeAndOwner(target.path, *target.existing);
    }
}

} // namespace quillon::platform
