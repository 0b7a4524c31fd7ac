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

// Writes all of the bytes to a descriptor; the errno of the first failed write, or 0. A closed
// pipe answers EPIPE instead of ending the process (SIGPIPE is ignored from the first call on).
int WriteAll(int fd, QByteArrayView bytes);

// Writes a text to standard error as it stands.
void WriteStandardError(const QByteArray& bytes);

} // namespace quillon::platform
