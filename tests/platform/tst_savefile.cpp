// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/failure.h"
#include "platform/outputtarget.h"
#include "platform/savefile.h"
#include "support/asnobody.h"
#include "support/deepfolder.h"
#include "support/failingvolumes.h"
#include "support/testfiles.h"

#include <QtTest>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <optional>

using namespace quillon;
using quillon::testing::ReadAll;
using quillon::testing::WriteAll;

namespace {

const QByteArray kOld("the listing saved before\r\n");
const QByteArray kNew("the new listing\r\n");

std::optional<platform::Failure> TrySave(const QString& path, const QByteArray& bytes = kNew) {
    try {
        platform::WriteFileAtomically(path, bytes);
    } catch (const platform::Failure& failure) {
        return failure;
    }
    return std::nullopt;
}

// The two ways a file is replaced: the window's save and the command line's output.
enum class Writer { Save, CommandLine };

std::optional<platform::Failure> Replace(Writer writer, const QString& path,
                                         const QByteArray& bytes = kNew) {
    if (writer == Writer::Save) {
        return TrySave(path, bytes);
    }
    try {
        platform::OutputTarget target(QFile::encodeName(path));
        target.Write(bytes);
        target.Commit();
    } catch (const platform::Failure& failure) {
        return failure;
    }
    return std::nullopt;
}

void AddWriterRows(const char* name, const std::function<void(QTestData&)>& rest = {}) {
    for (const auto& [writer, word] :
         {std::pair{Writer::Save, "save"}, std::pair{Writer::CommandLine, "command line"}}) {
        QTestData& row = QTest::addRow("%s, %s", word, name) << writer;
        if (rest) {
            rest(row);
        }
    }
}

// An extended attribute's value; empty where it has none.
QByteArray Attribute(const QString& path, const char* name) {
    char value[256];
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
    return size < 0 ? QByteArray() : QByteArray(value, size);
}

struct stat LStat(const QString& path) {
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Saves as a user who may not write the directory: as root, in a child process that has become
// nobody, else as this user. A limit on the size of files, when given, stands in for a device
// with less room than the new text needs. Returns the failure number, 0 for a save that worked,
// -1 where the child could not be set up.
int SaveAsUnprivileged(const QString& path, const QByteArray& bytes, rlim_t sizeLimit) {
    const auto save = [&] {
        std::optional<failingvolumes::FileSizeLimit> limit;
        if (sizeLimit > 0) {
            limit.emplace(sizeLimit);
        }
        const auto failure = TrySave(path, bytes);
        return failure ? failure->Number : 0;
    };
    if (geteuid() != 0) {
        return save();
    }
    return testing::AsNobody(save);
}

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestSaveFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_dir;

private slots:
    void init() {
        m_dir = m_root.filePath(QString::fromLatin1(QTest::currentTestFunction()) +
                                QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        QVERIFY(QDir().mkpath(m_dir));
    }

    void cleanup() {
        failingvolumes::Release(m_dir);
        QDir(m_dir).removeRecursively();
    }

    // What is not a regular file, or is a file nobody may write, is refused and left as it
    // was, for root too.
    void refusesWhatIsNotAPlainFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::newRow("FIFO") << "fifo" << platform::failure::PathFileAccess;
        QTest::newRow("device node") << "device" << platform::failure::PathFileAccess;
        QTest::newRow("link to a FIFO") << "link to fifo" << platform::failure::PathFileAccess;
        QTest::newRow("dangling link") << "dangling" << platform::failure::PathFileAccess;
        QTest::newRow("directory") << "directory" << platform::failure::PathFileAccess;
        QTest::newRow("file without write permission")
            << "read-only" << platform::failure::PermissionDenied;
    }

    void refusesWhatIsNotAPlainFile() {
        QFETCH(QString, kind);
        QFETCH(int, number);
        const QString path = m_dir + QStringLiteral("/target");
        const QByteArray encoded = QFile::encodeName(path);
        const QString fifo = m_dir + QStringLiteral("/fifo");
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(encoded.constData(), 0644), 0);
        } else if (kind == "device") {
            if (::mknod(encoded.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                QSKIP("making a device node needs root");
            }
        } else if (kind == "link to fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
            QVERIFY(QFile::link(fifo, path));
        } else if (kind == "dangling") {
            QVERIFY(QFile::link(m_dir + QStringLiteral("/nowhere"), path));
        } else if (kind == "directory") {
            QVERIFY(QDir().mkdir(path));
        } else {
            WriteAll(path, kOld);
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
        }
        const struct stat before = LStat(path);

        const auto failure = TrySave(path);
        QVERIFY(failure);
        QCOMPARE(failure->Number, number);
        const struct stat after = LStat(path);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_rdev, before.st_rdev);
        if (kind == "read-only") {
            QCOMPARE(ReadAll(path), kOld);
        }
        if (kind == "dangling") {
            QVERIFY(!QFileInfo::exists(m_dir + QStringLiteral("/nowhere")));
        }
    }

    // A link to a regular file stays a link; the file it points to gets the new text.
    // A file in a folder whose path is longer than the system takes in one call is saved there
    // and replaced as any other; the folder is made and read back a piece at a time.
    void savesBeyondTheLongestPath() {
        testing::DeepFolder deep;
        QVERIFY(deep.IsValid());
        const int dir = deep.Fd();
        const QByteArray& path = deep.Path();
        const QString file = QFile::decodeName(path + "/listing.txt");
        auto readBack = [dir] {
            QByteArray text(64, '\0');
            const int fd = ::openat(dir, "listing.txt", O_RDONLY);
            const ssize_t got = fd >= 0 ? ::read(fd, text.data(), text.size()) : -1;
            if (fd >= 0) {
                ::close(fd);
            }
            return got >= 0 ? text.left(got) : QByteArray("unreadable");
        };
        quillon::platform::WriteFileAtomically(file, "first\r\n");
        QCOMPARE(readBack(), QByteArray("first\r\n"));
        QCOMPARE(::fchmodat(dir, "listing.txt", 0640, 0), 0);
        quillon::platform::WriteFileAtomically(file, "second\r\n");
        QCOMPARE(readBack(), QByteArray("second\r\n"));
        struct stat kept {};
        QCOMPARE(::fstatat(dir, "listing.txt", &kept, 0), 0);
        QCOMPARE(kept.st_mode & 07777, mode_t(0640));
        // A link there stays a link, and the file it points to gets the new text; a file of
        // two names keeps both, each showing the new text.
        QCOMPARE(::symlinkat("listing.txt", dir, "link.txt"), 0);
        quillon::platform::WriteFileAtomically(QFile::decodeName(path + "/link.txt"), "third\r\n");
        QCOMPARE(readBack(), QByteArray("third\r\n"));
        struct stat link {};
        QCOMPARE(::fstatat(dir, "link.txt", &link, AT_SYMLINK_NOFOLLOW), 0);
        QVERIFY(S_ISLNK(link.st_mode));
        QCOMPARE(::linkat(dir, "listing.txt", dir, "second-name.txt", 0), 0);
        quillon::platform::WriteFileAtomically(file, "fourth\r\n");
        struct stat named {};
        QCOMPARE(::fstatat(dir, "second-name.txt", &named, 0), 0);
        QCOMPARE(::fstatat(dir, "listing.txt", &kept, 0), 0);
        QCOMPARE(named.st_ino, kept.st_ino);
        QCOMPARE(readBack(), QByteArray("fourth\r\n"));
        QCOMPARE(::unlinkat(dir, "link.txt", 0), 0);
        QCOMPARE(::unlinkat(dir, "second-name.txt", 0), 0);
        // Nothing but the file is left beside it.
        QCOMPARE(::unlinkat(dir, "listing.txt", 0), 0);
        QVERIFY(deep.TakeDown());
    }

    void writesThroughALink() {
        const QString file = m_dir + QStringLiteral("/real.txt");
        const QString link = m_dir + QStringLiteral("/link.txt");
        WriteAll(file, kOld);
        QVERIFY(QFile::link(QStringLiteral("real.txt"), link));
        QVERIFY(!TrySave(link));
        QVERIFY(S_ISLNK(LStat(link).st_mode));
        QCOMPARE(ReadAll(file), kNew);
        QCOMPARE(QDir(m_dir).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name),
                 (QStringList{"link.txt", "real.txt"}));
    }

    // A replaced file keeps its exact mode, the special bits included, and its owner and
    // group where this process may give them.
    void keepsModeAndOwner() {
        const QString path = m_dir + QStringLiteral("/kept.txt");
        WriteAll(path, kOld);
        const QByteArray encoded = QFile::encodeName(path);
        const bool root = geteuid() == 0;
        if (root) {
            QCOMPARE(::chown(encoded.constData(), 65534, 65534), 0);
        }
        const mode_t mode = root ? 02640 : 0640;
        QCOMPARE(::chmod(encoded.constData(), mode), 0);
        const struct stat before = LStat(path);

        QVERIFY(!TrySave(path));
        const struct stat after = LStat(path);
        QCOMPARE(ReadAll(path), kNew);
        QCOMPARE(after.st_mode & 07777, mode);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
    }

    // Where no temporary file can be made beside it (here a device without a free inode), a
    // writable file is written in place.
    void writesInPlaceWhereNoTemporaryFileFits() {
        if (!failingvolumes::MountSmallDevice(m_dir, 64, 2)) {
            QSKIP("mounting a small device needs root");
        }
        const QString path = m_dir + QStringLiteral("/liste.txt");
        WriteAll(path, kOld);
        QFile probe(m_dir + QStringLiteral("/probe"));
        QVERIFY(!probe.open(QIODevice::WriteOnly));
        QVERIFY(!TrySave(path));
        QCOMPARE(ReadAll(path), kNew);
    }

    // The same device full: the old file stays as it was, not cut short by a write that could
    // not end.
    void keepsTheOldFileOnAFullDevice() {
        if (!failingvolumes::MountSmallDevice(m_dir, 128, 2)) {
            QSKIP("mounting a small device needs root");
        }
        const QString path = m_dir + QStringLiteral("/liste.txt");
        const QByteArray old(100'000, 'o');
        WriteAll(path, old);
        const auto failure = TrySave(path, QByteArray(200'000, 'n'));
        QVERIFY(failure);
        QCOMPARE(failure->Number, platform::failure::DiskFull);
        QCOMPARE(ReadAll(path), old);
        QCOMPARE(QDir(m_dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"liste.txt"});
    }

    // A file the user may write in a directory the user may not: written in place when there
    // is room, refused and left as it was when there is not.
    void inPlaceInADirectoryTheUserMayNotWrite_data() {
        QTest::addColumn<int>("newSize");
        QTest::addColumn<bool>("saved");
        QTest::newRow("shorter text") << 40 << true;
        QTest::newRow("longer text") << 400 << true;
        QTest::newRow("no room for the text") << 4000 << false;
    }

    void inPlaceInADirectoryTheUserMayNotWrite() {
        QFETCH(int, newSize);
        QFETCH(bool, saved);
        const QString path = m_dir + QStringLiteral("/liste.txt");
        const QByteArray old(100, 'o');
        const QByteArray text(newSize, 'n');
        WriteAll(path, old);
        const bool root = geteuid() == 0;
        if (root) {
            // Nobody must reach the directory, may write the file, and may not write beside it.
            for (const QString& directory : {m_root.path(), m_dir}) {
                QCOMPARE(::chmod(QFile::encodeName(directory).constData(), 0755), 0);
            }
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        } else {
            QCOMPARE(::chmod(QFile::encodeName(m_dir).constData(), 0555), 0);
        }

        const int number = SaveAsUnprivileged(path, text, 1000);
        if (number == -1) {
            QSKIP("cannot save as an unprivileged user here");
        }
        QCOMPARE(number, saved ? 0 : platform::failure::General);
        QCOMPARE(ReadAll(path), saved ? text : old);
        QCOMPARE(QDir(m_dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"liste.txt"});
    }

    // In a directory anyone may write, a file is replaced only by a user who could open it for
    // writing: root's own file stays root's, untouched, whoever else could put a file there.
    void replacesOnlyWhatTheUserMayWrite_data() {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<uint>("owner");
        QTest::addColumn<uint>("group");
        QTest::addColumn<uint>("mode");
        QTest::addColumn<bool>("replaced");
        AddWriterRows("root's file, 0644",
                      [](QTestData& row) { row << 0u << 0u << 0644u << false; });
        AddWriterRows("root's file, 0666",
                      [](QTestData& row) { row << 0u << 0u << 0666u << true; });
        AddWriterRows("root's file, 0664, nobody's group",
                      [](QTestData& row) { row << 0u << 65534u << 0664u << true; });
        AddWriterRows("root's file, 0646, nobody's group",
                      [](QTestData& row) { row << 0u << 65534u << 0646u << false; });
        AddWriterRows("nobody's file, 0644",
                      [](QTestData& row) { row << 65534u << 0u << 0644u << true; });
    }

    void replacesOnlyWhatTheUserMayWrite() {
        QFETCH(Writer, writer);
        QFETCH(uint, owner);
        QFETCH(uint, group);
        QFETCH(uint, mode);
        QFETCH(bool, replaced);
        if (!testing::CanBecomeNobody()) {
            QSKIP("replacing as another user needs root");
        }
        const QString path = m_dir + QStringLiteral("/liste.txt");
        WriteAll(path, kOld);
        const QByteArray encoded = QFile::encodeName(path);
        QCOMPARE(::chown(encoded.constData(), owner, group), 0);
        QCOMPARE(::chmod(encoded.constData(), mode), 0);
        QCOMPARE(::chmod(QFile::encodeName(m_root.path()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(m_dir).constData(), 0777), 0);
        const struct stat before = LStat(path);

        const int number = testing::AsNobody([&] {
            const auto failure = Replace(writer, path);
            return failure ? failure->Number : 0;
        });
        QCOMPARE(number, replaced ? 0 : platform::failure::PermissionDenied);
        QCOMPARE(ReadAll(path), replaced ? kNew : kOld);
        if (!replaced) {
            const struct stat after = LStat(path);
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_uid, before.st_uid);
            QCOMPARE(after.st_mode, before.st_mode);
        }
        QCOMPARE(QDir(m_dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"liste.txt"});
    }

    // A replaced file is a new file that carries what the old one carried: its extended
    // attributes, its access control list, its mode.
    void keepsWhatTheFileCarries_data() {
        QTest::addColumn<Writer>("writer");
        AddWriterRows("attribute and access list");
    }

    void keepsWhatTheFileCarries() {
        QFETCH(Writer, writer);
        const QString path = m_dir + QStringLiteral("/kept.txt");
        WriteAll(path, kOld);
        const QByteArray encoded = QFile::encodeName(path);
        QCOMPARE(::chmod(encoded.constData(), 0640), 0);
        if (::setxattr(encoded.constData(), "user.quillon.note", "kept", 4, 0) != 0) {
            QSKIP("this file system keeps no extended attributes of users");
        }
        if (QProcess::execute(QStringLiteral("setfacl"), {"-m", "u:nobody:rw-", path}) != 0) {
            QSKIP("setfacl (package acl) cannot set an access control list here");
        }
        const QByteArray acl = Attribute(path, "system.posix_acl_access");
        QVERIFY(!acl.isEmpty());
        const struct stat before = LStat(path);

        QVERIFY(!Replace(writer, path));
        const struct stat after = LStat(path);
        QCOMPARE(ReadAll(path), kNew);
        QVERIFY(after.st_ino != before.st_ino);
        QCOMPARE(Attribute(path, "user.quillon.note"), QByteArray("kept"));
        QCOMPARE(Attribute(path, "system.posix_acl_access"), acl);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
    }

    // A file of several names stays one file: every name shows the new text.
    void keepsHardLinks_data() {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<QByteArray>("text");
        AddWriterRows("longer text", [](QTestData& row) { row << QByteArray(5000, 'n'); });
        AddWriterRows("shorter text", [](QTestData& row) { row << QByteArray("n"); });
    }

    void keepsHardLinks() {
        QFETCH(Writer, writer);
        QFETCH(QByteArray, text);
        const QString path = m_dir + QStringLiteral("/liste.txt");
        const QString other = m_dir + QStringLiteral("/other name.txt");
        WriteAll(path, kOld);
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()),
                 0);
        const struct stat before = LStat(path);

        QVERIFY(!Replace(writer, path, text));
        QCOMPARE(ReadAll(path), text);
        QCOMPARE(ReadAll(other), text);
        const struct stat after = LStat(other);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_nlink, nlink_t(2));
        QCOMPARE(QDir(m_dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"liste.txt", "other name.txt"}));
    }
};

int main(int argc, char* argv[]) {
    failingvolumes::EnterPrivateMounts();
    QCoreApplication app(argc, argv);
    TestSaveFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savefile.moc"
