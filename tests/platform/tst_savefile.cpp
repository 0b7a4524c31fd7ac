#include "platform/failure.h"
#include "platform/savefile.h"
#include "support/failingvolumes.h"
#include "support/testfiles.h"

#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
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

struct stat LStat(const QString& path) {
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

} // namespace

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
};

int main(int argc, char* argv[]) {
    failingvolumes::EnterPrivateMounts();
    QCoreApplication app(argc, argv);
    TestSaveFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savefile.moc"
