// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Places where writing a file fails for real: a read-only directory, a full device and a file
// size limit. Mounts need root and a mount namespace of the test's own, so that nothing it
// mounts outlives the test or shows outside it.

#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace failingvolumes {

inline bool& PrivateMounts() {
    static bool entered = false;
    return entered;
}

// Call first thing in main, while the process has one thread.
inline void EnterPrivateMounts() {
    PrivateMounts() = geteuid() == 0 && unshare(CLONE_NEWNS) == 0 &&
                      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Makes an existing directory read-only for this process. Returns the errno a write into it
// then fails with, or 0 where that cannot be arranged (root without a mount namespace).
inline int MakeReadOnly(const QString& directory) {
    const QByteArray path = QFile::encodeName(directory);
    if (PrivateMounts()) {
        if (mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
                0) {
            return 0;
        }
        return EROFS;
    }
    if (geteuid() == 0) {
        return 0;
    }
    QFile::setPermissions(directory, QFile::ReadOwner | QFile::ExeOwner);
    return EACCES;
}

// Mounts a file system of the given size (and, where given, number of inodes, the root
// directory's own included) on an existing empty directory; false where that cannot be
// arranged.
inline bool MountSmallDevice(const QString& directory, int kilobytes, int inodes = 0) {
    if (!PrivateMounts()) {
        return false;
    }
    QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    if (inodes > 0) {
        options += ",nr_inodes=" + QByteArray::number(inodes);
    }
    return mount("tmpfs", QFile::encodeName(directory).constData(), "tmpfs", 0,
                 options.constData()) == 0;
}

// Undoes MakeReadOnly and MountSmallDevice so the directory can be removed.
inline void Release(const QString& directory) {
    if (PrivateMounts()) {
        umount2(QFile::encodeName(directory).constData(), MNT_DETACH);
    }
    QFile::setPermissions(directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// While alive, no file of this process grows past the limit: a write past it fails with EFBIG
// instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace failingvolumes
