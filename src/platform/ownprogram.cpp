// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ownprogram.h"

#include <cerrno>

#include <unistd.h>

namespace quillon::platform {

// Reads the /proc/self/exe link into a 4096-byte buffer; a length that fills the whole buffer may
// be a cut-off path, so it counts as unknown, like a failed read.
QByteArray OwnProgramPath() {
    QByteArray path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || length >= path.size()) {
        return {};
    }
    path.truncate(length);
    return path;
}

Failure ReplaceProcess(const QByteArrayList& places, char* argv[]) {
    for (const QByteArray& place : places) {
        if (::access(place.constData(), X_OK) == 0) {
            ::execv(place.constData(), argv);
            // execv returns only when it fails, and then the later places are not tried.
            return FailureFromErrno(errno);
        }
    }
    return FailureFromErrno(ENOENT);
}

} // namespace quillon::platform
