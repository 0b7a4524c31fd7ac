// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/standardstreams.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quillon::platform {

StandardStreams OpenClosedStandardStreams() {
    StandardStreams streams;
    bool* closed[] = {&streams.inputClosed, &streams.outputClosed, &streams.errorClosed};
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        *closed[fd] = true;
        // The lowest free number is this one: the ones below it are open by now.
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened >= 0) {
            ::close(opened);
        }
    }
    return streams;
}

void CloseOpenedStandardStreams(const StandardStreams& streams) {
    const bool closed[] = {streams.inputClosed, streams.outputClosed, streams.errorClosed};
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (closed[fd]) {
            ::close(fd);
        }
    }
}

void MarkClosedStandardOutput(const StandardStreams& streams) {
    if (!streams.outputClosed) {
        return;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    if (::dup2(ends[1], STDOUT_FILENO) == STDOUT_FILENO) {
        // The reading end stays open for the life of the process: a write finds a reader
        // that never reads, not a broken pipe.
        ::close(ends[1]);
        return;
    }
    ::close(ends[0]);
    ::close(ends[1]);
}

int WriteAll(int fd, QByteArrayView bytes) {
    // Once: a closed pipe then shows as EPIPE on the write instead of ending the process unasked.
    static const bool ignored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    Q_UNUSED(ignored);
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

void WriteStandardError(const QByteArray& bytes) {
    WriteAll(STDERR_FILENO, bytes);
}

} // namespace quillon::platform
