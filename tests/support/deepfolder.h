// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A chain of folders below a temporary one, deeper than the longest path the system takes in
// one call: made, and taken down again, a piece at a time through descriptors.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon::testing {

class DeepFolder {
public:
    explicit DeepFolder(qsizetype longerThan = 4200) {
        if (!m_root.isValid()) {
            return;
        }
        m_path = QFile::encodeName(m_root.path());
        m_fd = ::open(m_path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        while (m_fd >= 0 && m_path.size() < longerThan) {
            if (::mkdirat(m_fd, kPiece.constData(), 0700) != 0) {
                break;
            }
            const int next = ::openat(m_fd, kPiece.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(m_fd);
            m_fd = next;
            m_path += '/' + kPiece;
            ++m_depth;
        }
        m_valid = m_fd >= 0 && m_path.size() >= longerThan;
    }
    ~DeepFolder() { TakeDown(); }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    bool IsValid() const { return m_valid; }
    // The deepest folder: its path, and a descriptor to reach what is in it.
    const QByteArray& Path() const { return m_path; }
    int Fd() const { return m_fd; }

    // Removes the chain from its bottom up; false where a folder was not empty or could not be
    // removed (so a test that emptied the deepest folder learns that nothing else is left there).
    bool TakeDown() {
        bool whole = true;
        for (; m_depth > 0 && m_fd >= 0; --m_depth) {
            const int up = ::openat(m_fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(m_fd);
            m_fd = up;
            whole = m_fd >= 0 && ::unlinkat(m_fd, kPiece.constData(), AT_REMOVEDIR) == 0 && whole;
        }
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
        return whole && m_depth == 0;
    }

private:
    inline static const QByteArray kPiece = QByteArray(200, 'd');
    QTemporaryDir m_root;
    QByteArray m_path;
    int m_fd = -1;
    int m_depth = 0;
    bool m_valid = false;
};

} // namespace quillon::testing
