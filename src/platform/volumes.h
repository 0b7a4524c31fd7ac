// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/failure.h"
#include "shared/replaceable.h"

#include <QString>

#include <functional>
#include <vector>

namespace quillon::platform {

// A mounted file system: where it is mounted, its type, the device and, where known, its label.
struct Volume {
    QString root;
    QString type;
    QString source;
    QString label;
};

// The volumes a user can keep files on: pseudo file systems (proc, sysfs, cgroup, ...) and the
// system's own areas under /proc, /sys, /dev and /run are left out, except removable media under
// /run/media. Each mount path once (the last mount over it wins), sorted by path.
std::vector<Volume> OfferedVolumes(const std::vector<Volume>& mounts);

// The mounts of this process with their labels. Tests put a table of their own in its place.
std::vector<Volume> MountTable();
using VolumeSource = std::function<std::vector<Volume>()>;
Replaceable<VolumeSource>& VolumeService();

// The root of the volume that holds an absolute path: the longest mount path that is the path
// itself or one of its parents. Empty when none does.
QString VolumeOf(const QString& path, const std::vector<Volume>& volumes);

// The failure of entering a volume's root: DeviceUnavailable where the volume is not there to
// be entered (missing, no medium, not mounted, I/O, stale), the system's own failure for
// anything else, a refusal included.
Failure VolumeEntryFailure(int errorNumber);

// Makes a volume current. On the volume that holds the current directory nothing changes;
// on another one the latest of directoriesUsed that lies on it and can still be entered becomes
// current, else its root. directoriesUsed holds the directories used in this run, the latest
// last; the caller keeps them. Throws Failure with failure::DeviceUnavailable when the volume is
// not mounted (any more), and VolumeEntryFailure when its root cannot be entered.
void ChangeVolume(const QString& root, const std::vector<QString>& directoriesUsed);

} // namespace quillon::platform
