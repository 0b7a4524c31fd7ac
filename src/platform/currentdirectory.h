// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/failure.h"

#include <QByteArray>
#include <QString>

namespace quillon::platform {

// The process's current directory, a full path ending in "/" only at the root.
// Throws Failure when it cannot be read (removed meanwhile, for instance).
QString CurrentDirectory();
// The same as the file system has it, whether or not its bytes are text.
QByteArray EncodedCurrentDirectory();
// Where the current directory was, once it has been removed: the path the system still names
// it by. Empty when it is not known (or the directory was not removed).
QString RemovedCurrentDirectory();
// Changes the current directory, relative to it or absolute. Throws Failure.
void ChangeDirectory(const QString& path);
// The same for a path as the file system has it, whether or not its bytes are text.
void ChangeDirectory(const QByteArray& encodedPath);

// Throws Failure (file name too long) for a path longer than the system takes in one call:
// the current directory can still be entered and read as ".", but no other program can be
// handed a path into it.
void CheckPathLength(const QString& path);
void CheckPathLength(const QByteArray& encodedPath);

} // namespace quillon::platform
