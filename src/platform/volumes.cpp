// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/volumes.h"

#include "platform/currentdirectory.h"
#include "platform/failure.h"

#include <QFile>
#include <QStorageInfo>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mntent.h>
#include <unistd.h>

#include <algorithm>
#include <map>

namespace quillon::platform {
namespace {

bool IsPseudoType(const QString& type) {
    static const QStringList kPseudo{QStringLiteral("autofs"),
                                     QStringLiteral("binfmt_misc"),
                                     QStringLiteral("bpf"),
                                     QStringLiteral("cgroup"),
                                     QStringLiteral("cgroup2"),
                                     QStringLiteral("configfs"),
                                     QStringLiteral("debugfs"),
                                     QStringLiteral("devpts"),
                                     QStringLiteral("devtmpfs"),
                                     QStringLiteral("efivarfs"),
                                     QStringLiteral("fusectl"),
                                     QStringLiteral("hugetlbfs"),
                                     QStringLiteral("mqueue"),
                                     QStringLiteral("nsfs"),
                                     QStringLiteral("proc"),
                                     QStringLiteral("pstore"),
                                     QStringLiteral("rpc_pipefs"),
                                     QStringLiteral("securityfs"),
                                     QStringLiteral("selinuxfs"),
                                     QStringLiteral("sysfs"),
                                     QStringLiteral("tracefs"),
                                     QStringLiteral("fuse.portal"),
                                     QStringLiteral("fuse.gvfsd-fuse")};
    return kPseudo.contains(type);
}

bool IsUnder(const QString& path, const QString& root) {
    if (root == QLatin1String("/")) {
        return path.startsWith(u'/');
    }
    return path == root ||
           (path.startsWith(root) && path.size() > root.size() && path[root.size()] == u'/');
}

bool InSystemArea(const QString& root) {
    if (IsUnder(root, QStringLiteral("/run/media"))) {
        return false;
    }
    for (const char* area : {"/proc", "/sys", "/dev", "/run"}) {
        if (IsUnder(root, QLatin1String(area))) {
            return true;
        }
    }
    return false;
}

// Every mount of the process's table, as the system lists it. Qt's own list leaves out a volume
// that reports no size at all (a share whose server gives none), which then could be neither
// chosen nor shown while the current directory lies on it; Qt still gives the labels udev
// knows for the devices.
std::vector<Volume> SystemMountTable() {
    std::map<QString, QString> labels;
    std::vector<Volume> mounts;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        labels[storage.rootPath()] = storage.name();
        mounts.push_back({storage.rootPath(), QString::fromLatin1(storage.fileSystemType()),
                          QFile::decodeName(storage.device()), storage.name()});
    }
    FILE* table = setmntent("/proc/self/mounts", "re");
    if (table == nullptr) {
        return mounts;
    }
    mounts.clear();
    // Mount paths and sources hold at most a path each; the system escapes blanks in them.
    std::vector<char> line(3 * PATH_MAX);
    mntent entry{};
    while (getmntent_r(table, &entry, line.data(), static_cast<int>(line.size())) != nullptr) {
        const QString root = QFile::decodeName(entry.mnt_dir);
        const auto label = labels.find(root);
        mounts.push_back({root, QString::fromLatin1(entry.mnt_type),
                          QFile::decodeName(entry.mnt_fsname),
                          label != labels.end() ? label->second : QString()});
    }
    endmntent(table);
    return mounts;
}

} // namespace

Failure VolumeEntryFailure(int errorNumber) {
    switch (errorNumber) {
    // The volume is not there to be entered: missing, not mounted, no medium, unreachable.
    case ENOENT:
    case ENOTDIR:
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case ENOTCONN:
        return {failure::DeviceUnavailable, QString::fromLocal8Bit(std::strerror(errorNumber))};
    default:
        // A refusal (EACCES, EPERM) and anything else keep their own number and text.
        return FailureFromErrno(errorNumber);
    }
}

std::vector<Volume> OfferedVolumes(const std::vector<Volume>& mounts) {
    std::map<QString, Volume> byRoot;
    for (const Volume& volume : mounts) {
        if (volume.root.startsWith(u'/') && !IsPseudoType(volume.type) &&
            !InSystemArea(volume.root)) {
            byRoot[volume.root] = volume;
        } else {
            // A pseudo file system mounted over a real one hides it.
            byRoot.erase(volume.root);
        }
    }
    std::vector<Volume> offered;
    offered.reserve(byRoot.size());
    for (auto& [root, volume] : byRoot) {
        offered.push_back(std::move(volume));
    }
    return offered;
}

std::vector<Volume> MountTable() {
    const VolumeSource& replacement = VolumeService().Current();
    return replacement ? replacement() : SystemMountTable();
}

Replaceable<VolumeSource>& VolumeService() {
    static Replaceable<VolumeSource> service;
    return service;
}

QString VolumeOf(const QString& path, const std::vector<Volume>& volumes) {
    QString best;
    for (const Volume& volume : volumes) {
        if (IsUnder(path, volume.root) && volume.root.size() > best.size()) {
            best = volume.root;
        }
    }
    return best;
}

void ChangeVolume(const QString& root, const std::vector<QString>& directoriesUsed) {
    const std::vector<Volume> mounts = MountTable();
    const bool mounted = std::any_of(mounts.begin(), mounts.end(),
                                     [&](const Volume& volume) { return volume.root == root; });
    if (!mounted) {
        throw Failure{failure::DeviceUnavailable, QString::fromLocal8Bit(std::strerror(ENODEV))};
    }
    QString current;
    try {
        current = CurrentDirectory();
    } catch (const Failure&) {
        // A current directory removed meanwhile lies on no volume; any choice leaves it.
    }
    if (!current.isEmpty() && VolumeOf(current, mounts) == root) {
        return;
    }
    const auto last =
        std::find_if(directoriesUsed.rbegin(), directoriesUsed.rend(),
                     [&](const QString& directory) { return VolumeOf(directory, mounts) == root; });
    if (last != directoriesUsed.rend() && *last != root) {
        try {
            ChangeDirectory(*last);
            return;
        } catch (const Failure&) {
            // Removed since it was used: the volume's root it is.
        }
    }
    const QByteArray encoded = QFile::encodeName(root);
    if (chdir(encoded.constData()) != 0) {
        throw VolumeEntryFailure(errno);
    }
}

} // namespace quillon::platform
