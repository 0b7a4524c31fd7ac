/*
 * Checks the mount-table side of the platform layer: a mountinfo text is parsed into Volume
 * records, those are filtered into the volumes offered to the user, a path is matched to the
 * volume holding it, and ChangeVolume moves between volumes while keeping one directory per
 * volume. VolumeTable puts a fixed volume list in place for one test and clears the remembered
 * directories on entry and on exit, so no test sees another's state. A CurrentDirectoryGuard is
 * held wherever a test changes the working directory.
 */
#include "browser/fixture.h"
#include "platform/drives.h"
#include "platform/failure.h"

#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace quillon::platform;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::Tree;

namespace {

// Only the root varies between the volumes these tests build; type and source are fixed and the
// last member is left empty.
Volume Mounted(const QString& root) {
    return {root, "ext4", "/dev/sda1", {}};
}

// Puts a mount table of the test's own in place for one test.
class VolumeTable {
public:
    // The lambda captures the vector by value, so the source still answers after the argument is
    // gone; forgetting remembered directories keeps an earlier test's directories out of this one.
    explicit VolumeTable(std::vector<Volume> volumes) {
        SetVolumeSource([volumes] { return volumes; });
        ForgetDirectoriesInUse();
    }
    // Hands SetVolumeSource an empty function and clears the remembered directories again, so both
    // end with the object.
    ~VolumeTable() {
        SetVolumeSource({});
        ForgetDirectoriesInUse();
    }
};

} // namespace

class TestDrives : public QObject {
    Q_OBJECT

private slots:
    void offeredVolumes() {
        // Sixteen lines in the kernel's mountinfo layout, the last one malformed; the count below
        // expects it skipped, not fatal to the parse.
        const QByteArray mountInfo = "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
                                     "22 27 0:21 / /sys rw,relatime - sysfs sysfs rw\n"
                                     "23 27 0:6 / /dev rw - devtmpfs devtmpfs rw\n"
                                     "25 23 0:23 / /dev/shm rw - tmpfs tmpfs rw\n"
                                     "27 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
                                     "31 22 0:28 / /sys/fs/cgroup rw - tmpfs tmpfs rw\n"
                                     "32 31 0:29 / /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu\n"
                                     "41 27 0:40 / /tmp rw shared:5 master:2 - tmpfs tmpfs rw\n"
                                     "42 27 8:17 / /media/u/MY\\040STICK rw - vfat /dev/sdb1 rw\n"
                                     "43 27 8:33 / /run/media/u/disk rw - ext4 /dev/sdc1 rw\n"
                                     "44 27 0:45 / /run/user/1000 rw - tmpfs tmpfs rw\n"
                                     "45 27 0:46 / /home rw - ext4 /dev/sda2 rw\n"
                                     "46 45 0:47 / /home rw - ext4 /dev/sda3 rw\n"
                                     "47 27 8:49 / /mnt/data rw - xfs /dev/sdd1 rw\n"
                                     "48 47 0:48 / /mnt/data rw - autofs systemd-1 rw\n"
                                     "broken line\n";
        const std::vector<Volume> mounts = ParseMountInfo(mountInfo);
        QCOMPARE(mounts.size(), std::size_t(15));
        // The ninth line: its \040 escape comes back as a space, and the fields after the dash
        // give type and source.
        QCOMPARE(mounts[8].root, QString("/media/u/MY STICK"));
        QCOMPARE(mounts[8].type, QString("vfat"));
        QCOMPARE(mounts[8].source, QString("/dev/sdb1"));

        QStringList roots;
        QString homeSource;
        for (const Volume& volume : OfferedVolumes(mounts)) {
            roots << volume.root;
            if (volume.root == "/home") {
                homeSource = volume.source;
            }
        }
        // proc, sysfs, devtmpfs, cgroup, /dev/shm and /run/user are left out while /tmp stays, and
        // the roots come back sorted rather than in table order. Where a path is mounted twice the
        // later mount counts: /home takes the second entry's source, and /mnt/data, whose later
        // mount is autofs, is dropped.
        QCOMPARE(roots,
                 (QStringList{"/", "/home", "/media/u/MY STICK", "/run/media/u/disk", "/tmp"}));
        QCOMPARE(homeSource, QString("/dev/sda3"));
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
        // The longest root containing the path wins, and a root contains only paths that continue
        // it at a slash, so /media/usbstick falls back to /.
        QTest::newRow("nested mount") << "/media/usb/inner/x"
                                      << "/media/usb/inner";
    }

    void volumeOfAPath() {
        QFETCH(QString, path);
        QFETCH(QString, volume);
        // Listed neither longest-first nor shortest-first, so a right answer cannot come from the
        // list's order.
        const std::vector<Volume> volumes{Mounted("/media/usb/inner"), Mounted("/"),
                                          Mounted("/media/usb")};
        QCOMPARE(VolumeOf(path, volumes), volume);
    }

    // Each volume comes back to the directory last used on it; a directory removed since then
    // gives way to the volume's root.
    void changeVolumeKeepsADirectoryPerVolume() {
        Tree a;
        Tree b;
        QVERIFY(a.Dir("work/deep") && b.Dir("deep"));
        const VolumeTable table({Mounted("/"), Mounted(a.Path()), Mounted(b.Path())});
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(a / "work"));

        ChangeVolume(a.Path());
        QCOMPARE(CurrentDirectory(), a / "work");

        ChangeVolume(b.Path());
        QCOMPARE(CurrentDirectory(), b.Path());
        ChangeDirectory("deep");
        // Records b/deep as the directory in use on b, which the return to b below expects to
        // find.
        NoteDirectoryInUse(CurrentDirectory());

        ChangeVolume(a.Path());
        QCOMPARE(CurrentDirectory(), a / "work");
        ChangeVolume(b.Path());
        QCOMPARE(CurrentDirectory(), b / "deep");

        // Once a/work is deleted the remembered directory no longer exists and ChangeVolume lands
        // on a's root instead.
        QVERIFY(QDir(a / "work").removeRecursively());
        ChangeVolume(a.Path());
        QCOMPARE(CurrentDirectory(), a.Path());
    }

    void changeVolumeFailures_data() {
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("inTable");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("error");
        // A root absent from the table, a root in the table whose directory does not exist, and a
        // link pointing at itself; each row expects a failure number and the strerror text of its
        // errno.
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
        // Absolute roots are used as given; the relative name is taken inside the tree, where the
        // self-pointing link lives.
        const QString volume = root.startsWith('/') ? root : tree / root;
        std::vector<Volume> volumes{Mounted("/"), Mounted(tree.Path())};
        if (inTable) {
            volumes.push_back(Mounted(volume));
        }
        const VolumeTable table(volumes);
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(tree.Path()));
        try {
            ChangeVolume(volume);
            QFAIL("the volume was entered");
        } catch (const Failure& failure) {
            QCOMPARE(failure.Number, number);
            QCOMPARE(failure.Description, QString::fromLocal8Bit(std::strerror(error)));
        }
        // A failed change leaves the working directory where it was.
        QCOMPARE(CurrentDirectory(), tree.Path());
    }

    // After its working directory is removed, CurrentDirectory throws a Failure instead of
    // answering with the old path.
    void currentDirectoryRemoved() {
        Tree tree;
        QVERIFY(tree.Dir("gone"));
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(tree / "gone"));
        QVERIFY(QDir(tree.Path()).rmdir("gone"));
        QVERIFY_THROWS_EXCEPTION(Failure, CurrentDirectory());
    }
};

QTEST_MAIN(TestDrives)
#include "tst_drives.moc"
