#include "platform/savefile.h"

#include "platform/failure.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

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

void WriteInPlace(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        throw SaveFailure(errno, file.errorString());
    }
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        throw SaveFailure(errno, file.errorString());
    }
}

} // namespace

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    const Target target = Examine(path);
    QSaveFile file(target.path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int errorNumber = errno;
        // Where no temporary file can be made beside an existing file, the file itself is
        // written in place: the one way left to save there. Its old text is lost only if that
        // write fails half-way.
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
