// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace quillon::platform {

// Which of the standard descriptors (input, output, error) were closed when the program began.
struct StandardStreams {
    bool inputClosed = false;
    bool outputClosed = false;
    bool errorClosed = false;
};

// Opens /dev/null on each standard descriptor that is closed, so that no file the program opens
// later takes its number: Qt's own event descriptor would otherwise become standard output, and
// a listing would be written into it. Call it first, before anything opens a descriptor.
StandardStreams OpenClosedStandardStreams();

// Closes again what OpenClosedStandardStreams opened, just before this process becomes another
// program: that one then finds its standard descriptors as this one was given them, and tells
// a closed standard output for what it is.
void CloseOpenedStandardStreams(const StandardStreams& streams);

// Puts a stand-in of its own (a pipe nobody reads) in place of the /dev/null that
// OpenClosedStandardStreams opened on a closed standard output: a path that leads to standard
// output (/dev/stdout, /proc/self/fd/1) then finds that stand-in and is known for what it is,
// while /dev/null named as itself stays /dev/null. Nothing written into it reaches anyone; once
// its buffer is full a write fails at once. For a run without a window, which starts no other
// program: one started by the window would inherit the stand-in. Does nothing when standard
// output was open.
void MarkClosedStandardOutput(const StandardStreams& streams);

// Writes all of the bytes to a descriptor; the errno of the first failed write, or 0. A closed
// pipe answers EPIPE instead of ending the process (SIGPIPE is ignored from the first call on).
int WriteAll(int fd, QByteArrayView bytes);

// Writes a text to standard error as it stands.
void WriteStandardError(const QByteArray& bytes);

} // namespace quillon::platform
