#include "platform/savefile.h"

#include "platform/failure.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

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

} // namespace

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    // No direct-write fallback: where no temporary file can be made beside the target, the
    // save fails rather than risk truncating the old file.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // Qt turns a directory down itself, without asking the system.
        const int errorNumber = errno == 0 && QFileInfo(path).isDir() ? EISDIR : errno;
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
}

} // namespace quillon::platform
