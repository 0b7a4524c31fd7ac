#include "platform/standardoutput.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace quillon::platform {
namespace {

// Writes all of the bytes; the errno of the first failed write, or 0.
int WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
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

} // namespace

StandardOutput::StandardOutput() {
    // A closed pipe shows as EPIPE on the write instead of ending the process unasked.
    std::signal(SIGPIPE, SIG_IGN);
}

bool StandardOutput::Write(const QByteArray& bytes) {
    if (!m_open) {
        return false;
    }
    const int error = WriteAll(STDOUT_FILENO, bytes);
    if (error != 0) {
        m_open = false;
        if (error != EPIPE) {
            m_failure = FailureFromErrno(error);
        }
    }
    return m_open;
}

void WriteStandardError(const QByteArray& bytes) {
    WriteAll(STDERR_FILENO, bytes);
}

} // namespace quillon::platform
