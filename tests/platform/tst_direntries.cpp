#include "platform/direntries.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <map>

using namespace quillon::platform;

namespace {

void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

std::map<QString, DirEntry> ByName(const std::vector<DirEntry>& entries) {
    std::map<QString, DirEntry> byName;
    for (const DirEntry& entry : entries) {
        byName[entry.name] = entry;
    }
    return byName;
}

} // namespace

class TestDirEntries : public QObject {
    Q_OBJECT

private slots:
    void entriesOfAFixture_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isDirectory");
        QTest::addColumn<int>("attributes");
        QTest::addColumn<qint64>("size");
        QTest::newRow("plain file") << "plain.txt" << false << 32 << qint64(5);
        QTest::newRow("name with blank and umlaut")
            << QString::fromUtf8("Größe b.txt") << false << 32 << qint64(0);
        QTest::newRow("hidden file") << ".hidden" << false << 34 << qint64(1);
        QTest::newRow("directory") << "sub" << true << 16 << qint64(-1);
        QTest::newRow("hidden directory") << ".git" << true << 18 << qint64(-1);
        QTest::newRow("FIFO") << "pipe" << false << 4 << qint64(0);
        QTest::newRow("link to directory") << "linkdir" << true << 16 << qint64(-1);
        QTest::newRow("link to file") << "linkfile" << false << 32 << qint64(5);
        QTest::newRow("broken link") << "broken" << false << 32 << qint64(-2);
    }

    void entriesOfAFixture() {
        QFETCH(QString, name);
        QFETCH(bool, isDirectory);
        QFETCH(int, attributes);
        QFETCH(qint64, size);
        QTemporaryDir dir;
        const QString root = dir.path() + '/';
        WriteFile(root + "plain.txt", "hello");
        WriteFile(root + QString::fromUtf8("Größe b.txt"), "");
        WriteFile(root + ".hidden", "x");
        QVERIFY(QDir(root).mkdir("sub"));
        QVERIFY(QDir(root).mkdir(".git"));
        QCOMPARE(mkfifo(QFile::encodeName(root + "pipe").constData(), 0644), 0);
        QVERIFY(QFile::link(root + "sub", root + "linkdir"));
        QVERIFY(QFile::link(root + "plain.txt", root + "linkfile"));
        QVERIFY(QFile::link(root + "gone", root + "broken"));

        const auto full = ByName(ReadDirectory(dir.path(), ReadDetail::Full));
        QCOMPARE(full.size(), std::size_t(9));
        QVERIFY(!full.contains(".") && !full.contains(".."));
        const DirEntry& entry = full.at(name);
        QCOMPARE(entry.isDirectory, isDirectory);
        QCOMPARE(entry.attributes, attributes);
        if (size == -2) {
            QVERIFY(!entry.statOk);
            QVERIFY(!entry.size && !entry.times.modified);
        } else {
            QVERIFY(entry.statOk);
            QVERIFY(entry.times.modified && entry.times.accessed);
            if (size >= 0) {
                QCOMPARE(*entry.size, size);
            }
        }
        const auto kindOnly = ByName(ReadDirectory(dir.path(), ReadDetail::KindOnly));
        QCOMPARE(kindOnly.at(name).isDirectory, isDirectory);
    }

    void modificationTimeIsTheFilesOwn() {
        QTemporaryDir dir;
        WriteFile(dir.filePath("f"), "x");
        const QDateTime stamp(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
        QFile file(dir.filePath("f"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        file.close();
        const auto entries = ReadDirectory(dir.path(), ReadDetail::Full);
        QCOMPARE(entries.size(), std::size_t(1));
        QCOMPARE(*entries[0].times.modified, stamp.toMSecsSinceEpoch());
    }

    void missingDirectoryFails() {
        QTemporaryDir dir;
        try {
            ReadDirectory(dir.filePath("missing"), ReadDetail::Full);
            QFAIL("no failure");
        } catch (const Failure& failure) {
            QCOMPARE(failure.Number, 53);
            QVERIFY(!failure.Description.isEmpty());
        }
    }

    void writeAccess_data() {
        QTest::addColumn<uid_t>("user");
        QTest::addColumn<bool>("readOnlyFs");
        QTest::addColumn<uid_t>("owner");
        QTest::addColumn<gid_t>("group");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("mayWrite");
        // The user is 1000 in the groups 100 and 1000.
        QTest::newRow("owner with write bit")
            << uid_t(1000) << false << uid_t(1000) << gid_t(5) << 0644 << true;
        QTest::newRow("owner without write bit")
            << uid_t(1000) << false << uid_t(1000) << gid_t(5) << 0444 << false;
        QTest::newRow("owner bit decides over group")
            << uid_t(1000) << false << uid_t(1000) << gid_t(100) << 0464 << false;
        QTest::newRow("group member")
            << uid_t(1000) << false << uid_t(0) << gid_t(100) << 0664 << true;
        QTest::newRow("group without bit")
            << uid_t(1000) << false << uid_t(0) << gid_t(100) << 0646 << false;
        QTest::newRow("other") << uid_t(1000) << false << uid_t(0) << gid_t(0) << 0646 << true;
        QTest::newRow("other without bit")
            << uid_t(1000) << false << uid_t(0) << gid_t(0) << 0664 << false;
        QTest::newRow("root writes anything")
            << uid_t(0) << false << uid_t(1000) << gid_t(5) << 0444 << true;
        QTest::newRow("read-only file system")
            << uid_t(0) << true << uid_t(0) << gid_t(0) << 0666 << false;
    }

    void writeAccess() {
        QFETCH(uid_t, user);
        QFETCH(bool, readOnlyFs);
        QFETCH(uid_t, owner);
        QFETCH(gid_t, group);
        QFETCH(int, mode);
        QFETCH(bool, mayWrite);
        const gid_t groups[] = {100, 1000};
        QCOMPARE(MayWrite(user, groups, readOnlyFs, owner, group, static_cast<mode_t>(mode)),
                 mayWrite);
    }
};

QTEST_GUILESS_MAIN(TestDirEntries)
#include "tst_direntries.moc"
