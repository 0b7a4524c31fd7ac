// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/currentdirectory.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <unistd.h>

#include <vector>

namespace quillon::platform {

// getcwd fails with ERANGE when the path does not fit, so the buffer doubles from PATH_MAX until
// it does; any other errno becomes a Failure.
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

QString RemovedCurrentDirectory() {
    // The kernel names a removed directory by its last path, with this mark after it.
    static constexpr char kRemoved[] = " (deleted)";
    std::vector<char> buffer(PATH_MAX);
    // readlink returns a byte count without a terminating NUL; a result that fills the whole
    // buffer may be cut short, so it is treated as unknown.
    const ssize_t length = readlink("/proc/self/cwd", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
        return {};
    }
    const QByteArray path(buffer.data(), length);
    if (!path.startsWith('/') || !path.endsWith(kRemoved)) {
        return {};
    }
    // sizeof includes the NUL, so ten bytes are chopped: "/home/a/x (deleted)" becomes
    // "/home/a/x".
    return QFile::decodeName(path.chopped(qsizetype(sizeof kRemoved) - 1));
}

void ChangeDirectory(const QString& path) {
    ChangeDirectory(QFile::encodeName(path));
}

void ChangeDirectory(const QByteArray& encoded) {
    // An empty path, or one with an embedded NUL that would end the C string early, is refused as
    // ENOENT before chdir runs.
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
