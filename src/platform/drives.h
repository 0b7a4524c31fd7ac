#pragma once

#include "platform/failure.h"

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

// The mounts of this process with their labels. Tests put a table of their own in its place;
// an empty source restores the system's.
std::vector<Volume> MountTable();
using VolumeSource = std::function<std::vector<Volume>()>;
void SetVolumeSource(VolumeSource source);

// The root of the volume that holds an absolute path: the longest mount path that is the path
// itself or one of its parents. Empty when none does.
QString VolumeOf(const QString& path, const std::vector<Volume>& volumes);

// The process's current directory, a full path ending in "/" only at the root.
// Throws Failure when it cannot be read (removed meanwhile, for instance).
QString CurrentDirectory();
// The same as the file system has it, whether or not its bytes are text.
QByteArray EncodedCurrentDirectory();
// Changes the current directory, relative to it or absolute. Throws Failure.
void ChangeDirectory(const QString& path);
// The same for a path as the file system has it, whether or not its bytes are text.
void ChangeDirectory(const QByteArray& encodedPath);

// Throws Failure (file name too long) for a path longer than the system takes in one call:
// the current directory can still be entered and read as ".", but no other program can be
// handed a path into it.
void CheckPathLength(const QString& path);
void CheckPathLength(const QByteArray& encodedPath);

// Remembers a directory as the one last used on its volume in this run.
void NoteDirectoryInUse(const QString& directory);
void ForgetDirectoriesInUse();
// The directory noted last, empty when none was.
QString LastDirectoryInUse();

// The failure of entering a volume's root: DeviceUnavailable where the volume is not there to
// be entered (missing, no medium, not mounted, I/O, stale), the system's own failure for
// anything else, a refusal included.
Failure VolumeEntryFailure(int errorNumber);

// Makes a volume current. On the volume that holds the current directory nothing changes;
// on another one the directory last used there in this run becomes current, else its root.
// Throws Failure with failure::DeviceUnavailable when the volume is not mounted (any more), and
// VolumeEntryFailure when its root cannot be entered.
void ChangeVolume(const QString& root);

} // namespace quillon::platform
