// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Files dated far from today. ext4 clamps a time stamp to the years 1901 to 2446; tmpfs keeps
// any 64-bit second, so the scratch folder lives on one where the system has it.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <limits>
#include <memory>

namespace quillon::testing {

// A scratch folder, on tmpfs where /dev/shm is one.
inline std::unique_ptr<QTemporaryDir> FarStampFolder() {
    struct statfs fs {};
    if (statfs("/dev/shm", &fs) == 0 && fs.f_type == TMPFS_MAGIC && access("/dev/shm", W_OK) == 0) {
        auto dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/quillon-XXXXXX"));
        if (dir->isValid()) {
            return dir;
        }
    }
    return std::make_unique<QTemporaryDir>();
}

// Sets the access and modification time of a file; false where the file system does not keep
// the stamp as given.
inline bool SetFileTime(const QString& path, qint64 seconds, long nanoseconds) {
    if (seconds < std::numeric_limits<time_t>::min() ||
        seconds > std::numeric_limits<time_t>::max()) {
        return false;
    }
    const QByteArray encoded = QFile::encodeName(path);
    const struct timespec times[2] = {{static_cast<time_t>(seconds), nanoseconds},
                                      {static_cast<time_t>(seconds), nanoseconds}};
    struct statx st {};
    return utimensat(AT_FDCWD, encoded.constData(), times, 0) == 0 &&
           statx(AT_FDCWD, encoded.constData(), 0, STATX_MTIME, &st) == 0 &&
           st.stx_mtime.tv_sec == seconds &&
           st.stx_mtime.tv_nsec == static_cast<quint32>(nanoseconds);
}

} // namespace quillon::testing
