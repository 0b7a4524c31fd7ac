// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>
#include <sys/stat.h>
#include <sys/types.h>

namespace quillon::platform {

// Gives a new file what the old file whose place it takes carries: its owner and group where
// this process may give them, its extended attributes (its access control lists among them)
// and its exact mode, in that order (a new owner clears the set-user-ID and set-group-ID bits).
// oldFile is a descriptor of the old file (one opened with O_PATH will do), old its status,
// newFd the new file open for writing. Called before the new file takes the old one's place, so
// that nobody ever meets it without them. Throws Failure where an attribute of the user's own
// ("user.") or an access control list cannot be given; those of the system's kinds ("security.",
// "trusted.") that this process may not give are left to the system.
void CarryOver(int oldFile, const struct stat& old, int newFd);

// Hands the bytes from offset on into buffer, length of them.
using ReadPiece = std::function<void(off_t offset, char* buffer, std::size_t length)>;

// Writes size bytes, handed by read, over the file open at fd (for writing, and for reading
// where allowed) and cuts it to them: the file stays the file it is, with every name it has.
// The room for them is reserved before a byte of the old text is touched, so a device or quota
// without that room, or a file size limit, refuses it and leaves the old text as it was; once
// reserved, the blocks are the file's, and writing into them cannot run out of room on file
// systems that overwrite in place. Throws Failure.
void OverwriteInPlace(int fd, off_t size, const ReadPiece& read);

} // namespace quillon::platform
