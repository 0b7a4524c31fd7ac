// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/memoryfile.h"

#include "platform/failure.h"

#include <cerrno>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon::platform {

// memfd_create makes an anonymous file held in memory, and MFD_CLOEXEC keeps its descriptor out of
// programs this process starts. A failure throws, so a constructed object never holds a negative
// descriptor.
MemoryFile::MemoryFile() : m_fd(::memfd_create("quillon", MFD_CLOEXEC)) {
    if (m_fd < 0) {
        throw FailureFromErrno(errno);
    }
}

MemoryFile::~MemoryFile() {
    ::close(m_fd);
}

QString MemoryFile::Path() const {
    // The path goes through this process's own descriptor table, so it opens the file only from
    // this process and only while m_fd stays open.
    return QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

QByteArray MemoryFile::Contents() const {
    struct stat status {};
    if (::fstat(m_fd, &status) != 0) {
        throw FailureFromErrno(errno);
    }
    // The buffer is sized by the file's length at the moment of fstat.
    QByteArray contents(static_cast<qsizetype>(status.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < contents.size()) {
        // pread reads from the absolute offset done, so the descriptor's own position is neither
        // used nor moved, and a short read simply loops for the rest.
        const ssize_t read = ::pread(m_fd, contents.data() + done,
                                     static_cast<size_t>(contents.size() - done), done);
        if (read < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FailureFromErrno(errno);
        }
        // Zero bytes means the file ended before the size fstat gave, so only what was read is
        // kept.
        if (read == 0) {
            contents.truncate(done);
            break;
        }
        done += read;
    }
    return contents;
}

} // namespace quillon::platform
