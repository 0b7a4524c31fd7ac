/*
 * Reads the process's mounts from /proc/self/mountinfo, adds labels from the udev label links by
 * canonical device path, and filters them down to the volumes a user keeps files on. A source set
 * through SetVolumeSource replaces the system table for MountTable. ChangeVolume ties these
 * together: it checks the target against MountTable, notes the directory being left in a bounded
 * most-recent list, then enters the last directory used on the target volume or else its root.
 */
#include "platform/drives.h"

#include "platform/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

#include <algorithm>
#include <map>

namespace quillon::platform {
namespace {

constexpr const char* kMountInfo = "/proc/self/mountinfo";
constexpr const char* kLabelDirectory = "/dev/disk/by-label";
// Enough for every volume a user walks between; the oldest go first.
constexpr std::size_t kDirectoriesKept = 256;

// Octal escapes (\040 for a blank) of mount paths in mountinfo.
QString DecodeOctal(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // Only a backslash and a digit 0 to 3 start an escape, so three octal digits fit one byte:
        // "\040" becomes 0x20, and i skips the three digits.
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' &&
            field[i + 1] <= '3') {
            bool ok = false;
            const int value = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    // Bytes become text the way Qt decodes local file names.
    return QFile::decodeName(out);
}

// udev writes labels with \xNN escapes for blanks and other characters.
QString DecodeHex(const QString& name) {
    QByteArray raw = QFile::encodeName(name);
    QByteArray out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // "\x20" yields one byte from the two hex digits; i += 3 plus the loop's ++i passes all
        // four characters.
        if (raw[i] == '\\' && i + 3 < raw.size() && raw[i + 1] == 'x') {
            bool ok = false;
            const int value = raw.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out.append(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.append(raw[i]);
    }
    return QString::fromUtf8(out);
}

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
    // An exact match on the mountinfo type field, so a FUSE type must carry its subtype.
    return kPseudo.contains(type);
}

// "/" holds every absolute path; any other root holds itself and paths continuing with a slash
// right after it: "/mnt/usb/a" is under "/mnt/usb", "/mnt/usbdisk" is not.
bool IsUnder(const QString& path, const QString& root) {
    if (root == QLatin1String("/")) {
        return path.startsWith(u'/');
    }
    return path == root ||
           (path.startsWith(root) && path.size() > root.size() && path[root.size()] == u'/');
}

bool InSystemArea(const QString& root) {
    // Checked first, so media under /run/media stay offered although /run is excluded.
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

QHash<QString, QString> LabelsByDevice() {
    QHash<QString, QString> labels;
    const QDir dir{QLatin1String(kLabelDirectory)};
    for (const QFileInfo& link : dir.entryInfoList(QDir::System | QDir::Files)) {
        // Empty when the link's target does not exist, so such a link adds no label.
        const QString device = link.canonicalFilePath();
        if (!device.isEmpty()) {
            labels.insert(device, DecodeHex(link.fileName()));
        }
    }
    return labels;
}

std::vector<Volume> SystemMountTable() {
    QFile file{QLatin1String(kMountInfo)};
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    std::vector<Volume> mounts = ParseMountInfo(file.readAll());
    const QHash<QString, QString> labels = LabelsByDevice();
    if (!labels.isEmpty()) {
        for (Volume& volume : mounts) {
            if (volume.source.startsWith(QLatin1String("/dev/"))) {
                // The source is resolved like the label links, so a device named through another
                // symlink still finds its label; a device without a label gets an empty one.
                volume.label = labels.value(QFileInfo(volume.source).canonicalFilePath());
            }
        }
    }
    return mounts;
}

// Empty until a source is set; MountTable uses the system table while it is empty.
VolumeSource& Source() {
    static VolumeSource source;
    return source;
}

std::vector<QString>& DirectoriesInUse() {
    static std::vector<QString> directories;
    return directories;
}

// The errors meaning the volume is absent or unreachable; ChangeVolume reports these as
// DeviceUnavailable.
bool NotReady(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case ENOTCONN:
        return true;
    default:
        return false;
    }
}

} // namespace

std::vector<Volume> ParseMountInfo(const QByteArray& text) {
    std::vector<Volume> mounts;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // id, parent, major:minor, root, mount point, options, optional fields..., "-", type,
        // source, super options
        const qsizetype separator = fields.indexOf(QByteArray("-"), 6);
        // Fields 0 to 5 are fixed, so "-" is searched from field 6; a line without it, or without
        // type and source after it, such as the empty one after the last newline, is skipped.
        if (fields.size() < 5 || separator < 0 || separator + 2 >= fields.size()) {
            continue;
        }
        Volume volume;
        volume.root = DecodeOctal(fields[4]);
        volume.type = QString::fromLatin1(fields[separator + 1]);
        volume.source = DecodeOctal(fields[separator + 2]);
        mounts.push_back(std::move(volume));
    }
    return mounts;
}

std::vector<Volume> OfferedVolumes(const std::vector<Volume>& mounts) {
    // The map keeps one entry per root, sorted by path; each later line for a root replaces or
    // removes the earlier one.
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
    return Source() ? Source()() : SystemMountTable();
}

void SetVolumeSource(VolumeSource source) {
    Source() = std::move(source);
}

QString VolumeOf(const QString& path, const std::vector<Volume>& volumes) {
    QString best;
    for (const Volume& volume : volumes) {
        // A longer root is a deeper mount: "/home/a" with volumes "/" and "/home" gives "/home";
        // best starts empty, so "/" beats nothing.
        if (IsUnder(path, volume.root) && volume.root.size() > best.size()) {
            best = volume.root;
        }
    }
    return best;
}

QString CurrentDirectory() {
    std::vector<char> buffer(PATH_MAX);
    // ERANGE means the buffer is too short, so it doubles and the call repeats; any other error,
    // ENOENT for a removed directory among them, is thrown.
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) {
            throw FailureFromErrno(errno);
        }
        buffer.resize(buffer.size() * 2);
    }
    return QFile::decodeName(buffer.data());
}

void ChangeDirectory(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    // An empty path, or one with a NUL byte that chdir would cut short, is refused as not found.
    if (encoded.isEmpty() || encoded.contains('\0')) {
        throw FailureFromErrno(ENOENT);
    }
    if (chdir(encoded.constData()) != 0) {
        throw FailureFromErrno(errno);
    }
}

void NoteDirectoryInUse(const QString& directory) {
    std::vector<QString>& directories = DirectoriesInUse();
    // Erasing any earlier copy moves the directory to the newest end without duplicates; past
    // kDirectoriesKept the oldest, at the front, is dropped.
    std::erase(directories, directory);
    directories.push_back(directory);
    if (directories.size() > kDirectoriesKept) {
        directories.erase(directories.begin());
    }
}

void ForgetDirectoriesInUse() {
    DirectoriesInUse().clear();
}

void ChangeVolume(const QString& root) {
    const std::vector<Volume> mounts = MountTable();
    // The unfiltered table is used, so any mount path matching exactly is accepted, offered or
    // not.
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
    if (!current.isEmpty()) {
        // Noting the directory being left lets a later return to its volume come back to it.
        if (VolumeOf(current, mounts) == root) {
            return;
        }
        NoteDirectoryInUse(current);
    }

    const std::vector<QString>& used = DirectoriesInUse();
    // Searched from the newest end, so the latest directory used on this volume wins.
    const auto last = std::find_if(used.rbegin(), used.rend(), [&](const QString& directory) {
        return VolumeOf(directory, mounts) == root;
    });
    // A last directory equal to the root falls through to entering the root itself.
    if (last != used.rend() && *last != root) {
        try {
            ChangeDirectory(*last);
            return;
        } catch (const Failure&) {
            // Removed since it was used: the volume's root it is.
        }
    }
    const QByteArray encoded = QFile::encodeName(root);
    if (chdir(encoded.constData()) != 0) {
        // Saved at once, before later calls can overwrite errno.
        const int error = errno;
        if (NotReady(error)) {
            throw Failure{failure::DeviceUnavailable, QString::fromLocal8Bit(std::strerror(error))};
        }
        throw FailureFromErrno(error);
    }
}

} // namespace quillon::platform
