#include "pane/panesave.h"

#include "pane/richtextpane.h"
#include "platform/failure.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace quillon {
namespace {

// errno is read straight after the failing call; Qt's own error only names the step.
platform::Failure SaveFailure(int errorNumber, const QString& qtError) {
    if (errorNumber == 0) {
        return {platform::failure::General, qtError};
    }
    platform::Failure failure = platform::FailureFromErrno(errorNumber);
    // Creating a file fails with ENOENT only when a directory on its path is missing.
    if (errorNumber == ENOENT) {
        failure.Number = platform::failure::PathNotFound;
    }
    return failure;
}

} // namespace

void SaveFile(const RichTextPane& pane, const QString& path, int format) {
    if (format != rtfText) {
        throw platform::Failure{platform::failure::General,
                                QStringLiteral("Unsupported file format")};
    }
    const QByteArray bytes = pane.Text().toUtf8();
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
        const platform::Failure failure = SaveFailure(errno, file.errorString());
        file.cancelWriting();
        throw failure;
    }
    errno = 0;
    if (!file.commit()) {
        throw SaveFailure(errno, file.errorString());
    }
}

} // namespace quillon
