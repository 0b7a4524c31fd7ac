// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace quillon::platform {

// A failure of a platform service: the number the program's messages show and the system's
// description of it. Platform operations throw it; each handler catches it where its failure
// handling says.
struct Failure {
    int Number = 0;
    QString Description;
};

// Numbers the messages show for common system errors.
namespace failure {
constexpr int Overflow = 6;
constexpr int FileNotFound = 53;
constexpr int DiskFull = 61;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int PrinterError = 482;
constexpr int CancelError = 32755;
// Everything without a number of its own.
constexpr int General = 5;
} // namespace failure

// Maps an errno value to its failure number, with the system's own description text.
Failure FailureFromErrno(int errorNumber);

} // namespace quillon::platform
