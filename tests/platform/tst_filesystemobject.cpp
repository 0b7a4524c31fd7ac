/*
 * Checks how FileSystemObject lists a folder: its sort of raw file names must agree with NameOrder
 * on the shown names, links, FIFOs and dangling links land among folders or files as asserted,
 * time stamps beyond what a date can hold come back empty, properties are read lazily, and a
 * missing folder fails only when listed. JoinPath is checked for the root case. Every test builds
 * its entries in a temporary directory of its own.
 */
#include "platform/filesystemobject.h"

#include "farstamps.h"

#include <QtTest>

#include <sys/stat.h>

#include <map>
#include <set>

using namespace quillon::platform;

class TestFileSystemObject : public QObject {
    Q_OBJECT

private slots:
    // Files are sorted from their raw names, most without making a text of them; the order must
    // be the one NameOrder gives their shown names, ties kept in the order read.
    void fileNameOrderIsNameOrder_data() {
        // Each row gives the pieces names are built from and a fixed seed, so a failing order can
        // be reproduced.
        QTest::addColumn<QByteArrayList>("letters");
        QTest::addColumn<int>("seed");
        // Letters of both cases and marks that fall between upper- and lower-case letters.
        QTest::newRow("ASCII letters and marks")
            << QByteArray("a A b B z Z _ [ ] ^ ` { ~ . - 0 9").split(' ') << 1;
        // Control characters and DEL read as "?", which ties them with each other and "?".
        QTest::newRow("controls and ?")
            << QByteArrayList{"a", "?", "\n", "\r", "\t", "\x01", "\x7f"} << 2;
        // UTF-8 letters with case, bytes that are no UTF-8, mixed with ASCII.
        QTest::newRow("ASCII and beyond")
            << QByteArrayList{"a",        "A",        "z",    "\xc3\xa4",
                              "\xc3\x84", "\xc3\x9f", "\xff", "\xe2\x82\xac",
                              "\xe2",     "?",        "\n"}
            << 3;
    }

    void fileNameOrderIsNameOrder() {
        QFETCH(QByteArrayList, letters);
        QFETCH(int, seed);
        QRandomGenerator random(static_cast<quint32>(seed));
        QByteArray block;
        std::vector<qsizetype> starts;
        std::vector<QString> shown;
        // 3000 names of one to five pieces each, bounded's upper limit being exclusive, packed
        // into one block with a NUL after each and their start offsets kept alongside.
        for (int i = 0; i < 3000; ++i) {
            QByteArray name;
            const int length = random.bounded(1, 6);
            for (int letter = 0; letter < length; ++letter) {
                name += letters.at(random.bounded(int(letters.size())));
            }
            starts.push_back(block.size());
            block += name;
            block += '\0';
            // The shown form of each raw name is what NameOrder sorts, giving the order the block
            // sort must match.
            shown.push_back(ShownName(name));
        }
        const std::vector<std::uint32_t> order = FileNameOrder(block, starts);
        const std::vector<std::size_t> expected = NameOrder(shown, NameKind::File);
        QCOMPARE(order.size(), expected.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            // Reports the first place where the two orders part, with both shown names, rather
            // than the whole list.
            if (order[i] != expected[i]) {
                QFAIL(qPrintable(QStringLiteral("place %1: \"%2\", not \"%3\"")
                                     .arg(i)
                                     .arg(shown[order[i]], shown[expected[i]])));
            }
        }
    }

    void foldersAndFilesOfAFixture() {
        QTemporaryDir dir;
        const QString root = dir.path();
        QVERIFY(QDir(root).mkdir("sub"));
        QVERIFY(QDir(root).mkdir(".hiddendir"));
        // A link to a directory, expected among the subfolders below.
        QVERIFY(QFile::link(root + "/sub", root + "/linkdir"));
        QFile plain(root + "/plain");
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("12345");
        plain.close();
        // A link whose target never exists.
        QVERIFY(QFile::link(root + "/gone", root + "/broken"));
        QCOMPARE(mkfifo(QFile::encodeName(root + "/pipe").constData(), 0644), 0);

        const Folder folder = FileSystemObject().GetFolder(root);
        std::set<QString> subFolders;
        for (const Folder& sub : folder.SubFolders()) {
            QCOMPARE(sub.Path(), root + '/' + sub.Name());
            subFolders.insert(sub.Name());
        }
        // The hidden directory and the link to sub are subfolders too; a leading dot filters
        // nothing out.
        QCOMPARE(subFolders, (std::set<QString>{"sub", ".hiddendir", "linkdir"}));

        std::map<QString, std::optional<File>> files;
        for (const File& file : folder.Files()) {
            files[file.Name()] = file;
        }
        // plain, the FIFO and the dangling link; the link to a directory is not counted again
        // among files.
        QCOMPARE(files.size(), std::size_t(3));
        QCOMPARE(files.at("plain")->Path(), root + "/plain");
        QCOMPARE(files.at("plain")->Attributes(), 32);
        QCOMPARE(files.at("plain")->Size(), std::optional<qint64>(5));
        QVERIFY(files.at("plain")->DateLastModified().has_value());
        QCOMPARE(files.at("pipe")->Attributes(), 4);
        QCOMPARE(files.at("broken")->Attributes(), 32);
        // The dangling link shows the plain file's attribute value yet has neither size nor access
        // date.
        QVERIFY(!files.at("broken")->Size() && !files.at("broken")->DateLastAccessed());
    }

    // A file dated beyond what a date can show has no date rather than a wrong one; one at the
    // edge of what it can show keeps its own.
    void farModificationTimes_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<bool>("known");
        QTest::addColumn<qint64>("millis");
        // 2^62 and -2^62 seconds lie far outside any date; 9220000000000000 seconds still fits a
        // qint64 once multiplied by 1000 (9.22e18 against about 9.223e18), yet is refused as well.
        QTest::newRow("2^62 seconds") << (qint64(1) << 62) << false << qint64(0);
        QTest::newRow("-2^62 seconds") << -(qint64(1) << 62) << false << qint64(0);
        QTest::newRow("9.22e15 seconds") << qint64(9220000000000000) << false << qint64(0);
        // 253402300799 seconds is the last second of 9999 in UTC, expected back as that count
        // times 1000 milliseconds.
        QTest::newRow("last second of 9999")
            << qint64(253402300799) << true << qint64(253402300799000);
    }

    void farModificationTimes() {
        QFETCH(qint64, seconds);
        QFETCH(bool, known);
        QFETCH(qint64, millis);
        const auto dir = quillon::testing::FarStampFolder();
        QVERIFY(dir->isValid());
        QFile file(dir->filePath("far"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // File systems that cannot store such a stamp make the test skip instead of fail.
        if (!quillon::testing::SetFileTime(file.fileName(), seconds, 0)) {
            QSKIP("the file system here does not keep this time stamp");
        }
        const FileList files = FileSystemObject().GetFolder(dir->path()).Files();
        QCOMPARE(files.size(), std::size_t(1));
        // Both the modification and the access date are expected to follow the one stamp set here.
        QCOMPARE(files[0].DateLastModified(), known ? std::optional(millis) : std::nullopt);
        QCOMPARE(files[0].DateLastAccessed(), known ? std::optional(millis) : std::nullopt);
    }

    // Properties are read when first asked for: a file gone by then has none.
    void fileGoneBeforeItIsExamined() {
        QTemporaryDir dir;
        QFile file(dir.filePath(".late"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The listing is taken while the file exists, and the file is removed before any property
        // is asked for; an attribute value still comes back, but size and dates do not.
        const FileList files = FileSystemObject().GetFolder(dir.path()).Files();
        QCOMPARE(files.size(), std::size_t(1));
        QVERIFY(QFile::remove(dir.filePath(".late")));
        QCOMPARE(files[0].Attributes(), 2);
        QVERIFY(!files[0].Size() && !files[0].DateCreated() && !files[0].DateLastModified());
    }

    void missingFolderFails() {
        QTemporaryDir dir;
        // GetFolder on a missing path does not throw; the failure only comes when listing.
        const Folder folder = FileSystemObject().GetFolder(dir.filePath("missing"));
        // The same Folder is listed twice, once for subfolders and once for files, and each
        // listing must throw a Failure numbered 53.
        for (int pass = 0; pass < 2; ++pass) {
            try {
                pass == 0 ? (void)folder.SubFolders() : (void)folder.Files();
                QFAIL("no failure");
            } catch (const Failure& failure) {
                QCOMPARE(failure.Number, 53);
            }
        }
    }

    void joinPath_data() {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("path");
        // The root must not gain a second slash.
        QTest::newRow("root") << "/"
                              << "/name";
        QTest::newRow("other") << "/home/user"
                               << "/home/user/name";
    }

    void joinPath() {
        QFETCH(QString, directory);
        QFETCH(QString, path);
        QCOMPARE(JoinPath(directory, "name"), path);
    }
};

QTEST_GUILESS_MAIN(TestFileSystemObject)
#include "tst_filesystemobject.moc"
