// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/failure.h"

#include <QByteArray>
#include <QByteArrayList>

namespace quillon::platform {

// The file of the running program, as the system has it; empty where the system cannot tell.
QByteArray OwnProgramPath();

// Replaces this process by the first program of places that this process may run, with the
// arguments given (argv[0] first, a null pointer after the last) and the same environment,
// standard streams and current directory. Returns only where that cannot be done, with why.
Failure ReplaceProcess(const QByteArrayList& places, char* argv[]);

} // namespace quillon::platform
