#include "platform/currentdirectory.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <unistd.h>

#include <vector>

namespace quillon::platform {

QByteArray EncodedCurrentDirectory() {
    std::vector<char> buffer(PATH_MAX);
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) {
            throw FailureFromErrno(errno);
        }
        buffer.resize(buffer.size() * 2);
    }
    return QByteArray(buffer.data());
}

QString CurrentDirectory() {
    return QFile::decodeName(EncodedCurrentDirectory());
}

void ChangeDirectory(const QString& path) {
    ChangeDirectory(QFile::encodeName(path));
}

void ChangeDirectory(const QByteArray& encoded) {
    if (encoded.isEmpty() || encoded.contains('\0')) {
        throw FailureFromErrno(ENOENT);
    }
    if (chdir(encoded.constData()) != 0) {
        throw FailureFromErrno(errno);
    }
}

void CheckPathLength(const QString& path) {
    CheckPathLength(QFile::encodeName(path));
}

void CheckPathLength(const QByteArray& encodedPath) {
    if (encodedPath.size() >= PATH_MAX) {
        throw FailureFromErrno(ENAMETOOLONG);
    }
}

} // namespace quillon::platform
