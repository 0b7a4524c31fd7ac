// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/volumes.h"

#include "platform/currentdirectory.h"
#include "platform/failure.h"
#include "support/recorders.h"
#include "support/tree.h"

#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace quillon::platform;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::Tree;
using quillon::testing::VolumeTable;

namespace {

Volume Mounted(const QString& root) {
    return {root, "ext4", "/dev/sda1", {}};
}

} // namespace

class TestVolumes : public QObject {
    Q_OBJECT

private slots:
    // Pseudo file systems and the system's own areas are left out (removable media under
    // /run/media stay); a path mounted twice is offered once, as its last mount, and a pseudo
    // file system mounted over a real one hides it.
    void offeredVolumes() {
        const std::vector<Volume> mounts{
            {"/proc", "proc", "proc", {}},
            {"/sys", "sysfs", "sysfs", {}},
            {"/dev", "devtmpfs", "devtmpfs", {}},
            {"/dev/shm", "tmpfs", "tmpfs", {}},
            {"/", "ext4", "/dev/vda", {}},
            {"/sys/fs/cgroup/cpu", "cgroup", "cgroup", {}},
            {"/tmp", "tmpfs", "tmpfs", {}},
            {"/media/u/MY STICK", "vfat", "/dev/sdb1", "MY STICK"},
            {"/run/media/u/disk", "ext4", "/dev/sdc1", {}},
            {"/run/user/1000", "tmpfs", "tmpfs", {}},
            {"/home", "ext4", "/dev/sda2", {}},
            {"/home", "ext4", "/dev/sda3", {}},
            {"/mnt/data", "xfs", "/dev/sdd1", {}},
            {"/mnt/data", "autofs", "systemd-1", {}},
            {"relative", "ext4", "/dev/sde1", {}},
        };
        QStringList roots;
        QString homeSource;
        for (const Volume& volume : OfferedVolumes(mounts)) {
            roots << volume.root;
            if (volume.root == "/home") {
                homeSource = volume.source;
            }
        }
        QCOMPARE(roots,
                 (QStringList{"/", "/home", "/media/u/MY STICK", "/run/media/u/disk", "/tmp"}));
        QCOMPARE(homeSource, QString("/dev/sda3"));
    }

    // The system's table holds at least the root, or the volume of the current directory.
    void systemMountTable() {
        const std::vector<Volume> offered = OfferedVolumes(MountTable());
        QVERIFY(!offered.empty());
        QVERIFY(!VolumeOf(QDir::currentPath(), offered).isEmpty());
    }

    // Every mount of the process is in the table, also those that report no size (as /proc
    // and a share without sizes do), so that the drive box can show the volume a directory is
    // on. The table here is read back line by line, its escapes undone by hand.
    void systemMountTableHoldsSizelessVolumes() {
        QFile mounts("/proc/self/mounts");
        QVERIFY(mounts.open(QIODevice::ReadOnly));
        QStringList expected;
        for (const QByteArray& line : mounts.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() > 1) {
                QByteArray path = fields[1];
                path.replace("\\040", " ").replace("\\011", "\t").replace("\\134", "\\");
                expected << QFile::decodeName(path);
            }
        }
        QVERIFY(expected.contains("/proc"));
        QStringList roots;
        for (const Volume& volume : MountTable()) {
            roots << volume.root;
        }
        for (const QString& root : expected) {
            QVERIFY2(roots.contains(root), qPrintable(root));
        }
    }

    // Only a volume that is not there to be entered is "no medium"; a refusal is reported as
    // what it is, with the system's text.
    void volumeEntryFailures_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("number");
        QTest::newRow("no medium") << ENOMEDIUM << 68;
        QTest::newRow("missing") << ENOENT << 68;
        QTest::newRow("i/o") << EIO << 68;
        QTest::newRow("stale") << ESTALE << 68;
        QTest::newRow("no device") << ENODEV << 68;
        QTest::newRow("permission denied") << EACCES << 70;
        QTest::newRow("not permitted") << EPERM << 70;
        QTest::newRow("looping link") << ELOOP << 76;
    }

    void volumeEntryFailures() {
        QFETCH(int, error);
        QFETCH(int, number);
        const Failure failure = VolumeEntryFailure(error);
        QCOMPARE(failure.Number, number);
        QCOMPARE(failure.Description, QString::fromLocal8Bit(std::strerror(error)));
    }

    void volumeOfAPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("volume");
        QTest::newRow("root itself") << "/"
                                     << "/";
        QTest::newRow("below root") << "/usr/share"
                                    << "/";
        QTest::newRow("mount path itself") << "/media/usb"
                                           << "/media/usb";
        QTest::newRow("below a mount") << "/media/usb/photos"
                                       << "/media/usb";
        QTest::newRow("name that only begins alike") << "/media/usbstick"
                                                     << "/";
        QTest::newRow("nested mount") << "/media/usb/inner/x"
                                      << "/media/usb/inner";
    }

    void volumeOfAPath() {
        QFETCH(QString, path);
        QFETCH(QString, volume);
        const std::vector<Volume> volumes{Mounted("/media/usb/inner"), Mounted("/"),
                                          Mounted("/media/usb")};
        QCOMPARE(VolumeOf(path, volumes), volume);
    }

    // The volume of the current directory keeps it; another one takes the latest directory
    // used on it, and its root where none was or the one used was removed since.
    void changeVolumeGoesToTheLatestDirectoryUsedThere() {
        Tree a;
        Tree b;
        QVERIFY(a.Dir("work/deep") && b.Dir("deep") && b.Dir("older"));
        const VolumeTable table({Mounted("/"), Mounted(a.Path()), Mounted(b.Path())});
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(a / "work"));

        ChangeVolume(a.Path(), {b / "deep"});
        QCOMPARE(CurrentDirectory(), a / "work");
        ChangeVolume(b.Path(), {a / "work"});
        QCOMPARE(CurrentDirectory(), b.Path());
        ChangeVolume(a.Path(), {a / "work/deep", a / "work", b / "deep"});
        QCOMPARE(CurrentDirectory(), a / "work");
        ChangeVolume(b.Path(), {b / "older", b / "deep", a / "work"});
        QCOMPARE(CurrentDirectory(), b / "deep");

        QVERIFY(QDir(a / "work").removeRecursively());
        ChangeVolume(a.Path(), {a / "work"});
        QCOMPARE(CurrentDirectory(), a.Path());
    }

    void changeVolumeFailures_data() {
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("inTable");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("error");
        QTest::newRow("not mounted") << "/quillon-no-such-volume" << false << 68 << ENODEV;
        QTest::newRow("mount path gone") << "/quillon-no-such-volume" << true << 68 << ENOENT;
        QTest::newRow("looping link") << "loop" << true << 76 << ELOOP;
    }

    void changeVolumeFailures() {
        QFETCH(QString, root);
        QFETCH(bool, inTable);
        QFETCH(int, number);
        QFETCH(int, error);
        Tree tree;
        QVERIFY(QFile::link(tree / "loop", tree / "loop"));
        const QString volume = root.startsWith('/') ? root : tree / root;
        std::vector<Volume> volumes{Mounted("/"), Mounted(tree.Path())};
        if (inTable) {
            volumes.push_back(Mounted(volume));
        }
        const VolumeTable table(volumes);
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(tree.Path()));
        try {
            ChangeVolume(volume, {});
            QFAIL("the volume was entered");
        } catch (const Failure& failure) {
            QCOMPARE(failure.Number, number);
            QCOMPARE(failure.Description, QString::fromLocal8Bit(std::strerror(error)));
        }
        QCOMPARE(CurrentDirectory(), tree.Path());
    }
};

QTEST_MAIN(TestVolumes)
#include "tst_volumes.moc"
