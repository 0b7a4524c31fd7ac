// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace quillon::platform {

// Writes the bytes to the file at path, replacing an existing regular file (or the regular file
// a link at path points to: the link stays). They are written beside the target under a
// temporary name that takes the place of the old file only once all of them are written, so a
// failed write leaves an existing file as it was; the new file gets the old one's extended
// attributes and access control lists, its mode and, where allowed, its owner and group before
// it takes its place. A file with several hard links, and a file beside which no temporary file
// can be made, is written in place, but only once the room for the new text is reserved, so a
// save refused for want of room leaves it as it was too; its links all show the new text.
// Throws Failure: anything at path that is not a regular file, a file without any write
// permission, or one the user could not open for writing, is refused and left alone;
// PathNotFound when a directory on the path is missing; else the system's failure. A path
// longer than the system takes in one call is reached a piece at a time (a link at such a path
// is written through in place).
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace quillon::platform
