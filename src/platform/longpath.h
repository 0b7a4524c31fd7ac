// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

namespace quillon::platform {

// Paths as the file system has them (bytes, whatever their encoding) and of any length: a path
// longer than the system takes in one call is walked a piece at a time, each piece looked up
// from the directory the piece before it reached, so that links and ".." resolve as they would
// in one call. The window reaches such directories a step at a time; the command line names
// them whole, and reaches them through these.

// Opens the path with the given open flags (O_CLOEXEC is added). Throws Failure; an empty path
// names nothing.
int OpenLongPath(const QByteArray& path, int flags);

// Whether the path names a directory, following links. Throws Failure when it names nothing
// that can be examined.
bool IsDirectoryPath(const QByteArray& path);

// Throws Failure unless the directory at the path can be both listed and entered. Asks the
// system itself, which also holds for root, whom the permission bits alone would always let in.
void CheckDirectoryUsable(const QByteArray& path);

// Makes the directory at the path the current directory. Throws Failure.
void EnterDirectory(const QByteArray& path);

// The path with "." and empty components gone and each ".." taking the component before it
// away, as written, without asking the file system; relative paths are taken from base (an
// absolute path). Throws Failure (no such file) for an empty path, which names nothing, and for
// a relative one without a base (a current directory removed meanwhile).
QByteArray CleanAbsolutePath(const QByteArray& path, const QByteArray& base);

} // namespace quillon::platform
