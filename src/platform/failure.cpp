// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/failure.h"

#include <cerrno>
#include <cstring>

namespace quillon::platform {
namespace {

// Maps a system error number to the program's failure codes; for example ELOOP and ENAMETOOLONG
// count as PathNotFound, and any number not listed becomes General.
int NumberForErrno(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return failure::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return failure::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return failure::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
        return failure::DiskFull;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case EIO:
        return failure::DeviceUnavailable;
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
    case EEXIST:
        return failure::PathFileAccess;
    default:
        return failure::General;
    }
}

} // namespace

// The code comes from NumberForErrno and the message is the system's own text for the number,
// decoded from the local encoding.
Failure FailureFromErrno(int errorNumber) {
    // strerror is not thread-safe, but the program runs on one thread.
    return {NumberForErrno(errorNumber), QString::fromLocal8Bit(std::strerror(errorNumber))};
}

} // namespace quillon::platform
