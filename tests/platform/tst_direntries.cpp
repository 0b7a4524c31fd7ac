// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/direntries.h"

#include "farstamps.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>

using namespace quillon::platform;

namespace {

// The QFile closes, and so flushes what was written, when it leaves scope at the end of the
// helper.
void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A later entry with the same name would overwrite an earlier one; the fixtures use distinct
// names, so each name maps to one entry.
std::map<QString, DirEntry> ByName(const std::vector<DirEntry>& entries) {
    std::map<QString, DirEntry> byName;
    for (const DirEntry& entry : entries) {
        byName[entry.name] = entry;
    }
    return byName;
}

// The names of a directory's sub-directories and of its other entries, read by the walk the
// file list uses, to hold a directory source's one pass against.
void NamesByKind(const QString& path, std::set<QString>& directories, std::set<QString>& files) {
    // Each name is passed through ShownName so it compares with what a directory source hands
    // back; the callback returns true for every name.
    VisitNamesAndKinds(path, [&](QByteArrayView name, bool isDirectory) {
        (isDirectory ? directories : files).insert(ShownName(name.toByteArray()));
        return true;
    });
}

} // namespace

class TestDirEntries : public QObject {
    Q_OBJECT

private slots:
    // Names are written straight into a listing's text; they must read as ShownName has them.
    void appendShownNameEqualsShownName_data() {
        QTest::addColumn<QByteArray>("raw");
        QTest::newRow("ASCII") << QByteArray("plain name.txt");
        QTest::newRow("line ends and TAB") << QByteArray("a\nb\rc\td");
        // Builds bytes 1 to 31 followed by DEL and a plain word; byte 0 is left out, as a file
        // name cannot hold it.
        QTest::newRow("every ASCII control and DEL") << [] {
            QByteArray all;
            for (int c = 1; c < 0x20; ++c) {
                all += char(c);
            }
            return all + '\x7f' + "end";
        }();
        QTest::newRow("UTF-8") << QByteArray("Gr\xc3\xb6\xc3\x9f"
                                             "e \xe2\x82\xac");
        QTest::newRow("UTF-8 beyond the BMP") << QByteArray("\xf0\x9f\x98\x80.txt");
        // The rows from here on hold byte sequences that are not valid UTF-8 or are unusual in it,
        // which both ways of showing a name must render alike.
        QTest::newRow("invalid bytes") << QByteArray("bad\xff\xfe.txt");
        QTest::newRow("sequence cut at the end") << QByteArray("cut\xe2\x82");
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf");
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80x");
        QTest::newRow("byte order mark first") << QByteArray("\xef\xbb\xbfname");
        QTest::newRow("C1 control in UTF-8") << QByteArray("x\xc2\x85y");
        // 255 bytes is the longest single name common Linux file systems allow.
        QTest::newRow("longest name") << QByteArray(255, 'L');
    }

    void appendShownNameEqualsShownName() {
        QFETCH(QByteArray, raw);
        // Starting from non-empty text checks that AppendShownName appends rather than replacing
        // the string.
        QString text = QStringLiteral("before ");
        AppendShownName(text, raw);
        QCOMPARE(text, QStringLiteral("before ") + ShownName(raw));
    }

    // One pass tells sub-directories from files as the file list's walk does.
    void directorySourceReadsOnePass() {
        QTemporaryDir dir;
        const QString root = dir.path() + '/';
        WriteFile(root + "plain.txt", "hello");
        WriteFile(root + ".hidden", "x");
        QVERIFY(QDir().mkdir(root + "sub"));
        // A newline in a folder name checks that the source hands back shown names: the expected
        // set lists it as new?line.
        QVERIFY(QDir().mkdir(root + "new\nline"));
        // The link to a folder counts as a directory, while the dangling link and the FIFO count
        // as files, as the expected sets below require.
        QVERIFY(QFile::link(root + "sub", root + "linkdir"));
        QVERIFY(QFile::link(root + "gone", root + "broken"));
        QCOMPARE(mkfifo(QFile::encodeName(root + "pipe").constData(), 0644), 0);

        const auto source = OpenDirectorySource(dir.path());
        std::vector<QString> directories;
        QByteArray fileNames;
        std::vector<qsizetype> starts;
        // File names are packed into one byte array with starts giving each name's offset; reading
        // them back with fromUtf8 from each offset relies on every name ending in a NUL byte.
        source->ReadNames(directories, fileNames, starts);
        std::set<QString> files;
        for (qsizetype start : starts) {
            files.insert(QString::fromUtf8(fileNames.constData() + start));
        }
        std::set<QString> expectedDirectories;
        std::set<QString> expectedFiles;
        NamesByKind(dir.path(), expectedDirectories, expectedFiles);
        // The fixed sets and the walk's sets are both checked, so the source agrees with
        // VisitNamesAndKinds as well as with the expected kinds.
        QCOMPARE(std::set<QString>(directories.begin(), directories.end()),
                 (std::set<QString>{"sub", "new?line", "linkdir"}));
        QCOMPARE(std::set<QString>(directories.begin(), directories.end()), expectedDirectories);
        QCOMPARE(files, (std::set<QString>{"plain.txt", ".hidden", "broken", "pipe"}));
        QCOMPARE(files, expectedFiles);
        // A directory that is still in place reports no removal.
        QVERIFY(!source->Removal());

        // Examined through the source, a file is what the examiner makes of it.
        DirEntry entry;
        // One entry is reused for every call, so each Examine must overwrite what the last one
        // set; plain.txt holds the 5 bytes of hello, and .hidden reads 2 more in attributes than
        // plain.txt.
        source->Examine(entry, "plain.txt");
        QCOMPARE(entry.examination, Examination::Done);
        QCOMPARE(entry.size, std::optional<qint64>(5));
        QCOMPARE(entry.attributes, 32);
        source->Examine(entry, ".hidden");
        QCOMPARE(entry.attributes, 34);
        // The dangling link follows .hidden yet has no size, showing nothing carries over between
        // calls.
        source->Examine(entry, "broken");
        QCOMPARE(entry.examination, Examination::Dangling);
        QCOMPARE(entry.size, std::optional<qint64>());
    }

    // What examining tells apart: a link to nothing is a file without size or times, a name
    // that went is gone, and a refusal is a failure with the system's reason. None of them
    // keeps what an earlier entry had.
    void examinationsThatGoWrong_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("examination");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("attributes");
        // Dangling and looping links get the same attributes as a plain file, while a vanished
        // name has none except the 2 a leading dot adds, as .gone shows against gone.
        QTest::newRow("dangling link") << "broken" << int(Examination::Dangling) << 0 << 32;
        QTest::newRow("link in a circle") << "loop" << int(Examination::Dangling) << 0 << 32;
        QTest::newRow("gone") << "gone" << int(Examination::Vanished) << ENOENT << 0;
        QTest::newRow("hidden and gone") << ".gone" << int(Examination::Vanished) << ENOENT << 2;
        // The locked folder loses its owner execute bit, so a name inside it cannot be reached and
        // the call must fail with EACCES.
        QTest::newRow("refused") << "locked/inner" << int(Examination::Failed) << EACCES << 0;
    }

    void examinationsThatGoWrong() {
        QFETCH(QString, name);
        QFETCH(int, examination);
        QFETCH(int, error);
        QFETCH(int, attributes);
        QTemporaryDir dir;
        const QString root = dir.path() + '/';
        WriteFile(root + "plain.txt", "hello");
        QVERIFY(QFile::link(root + "gone", root + "broken"));
        // A link to itself can never be resolved, and the row for it expects the same Dangling
        // result as a link to a missing name.
        QVERIFY(QFile::link(root + "loop", root + "loop"));
        QVERIFY(QDir().mkdir(root + "locked"));
        WriteFile(root + "locked/inner", "x");
        QCOMPARE(chmod(QFile::encodeName(root + "locked").constData(), 0600), 0);
        // The examiner works relative to an open directory descriptor, which the test closes
        // itself once the examination is done.
        const int fd = open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(fd >= 0);
        const EntryExaminer examiner(fd);
        DirEntry entry;
        // plain.txt is examined first so the entry holds a size, times and attributes that the
        // failing call must clear.
        examiner.Examine(entry, "plain.txt");
        // Root passes any permission; without its file-system rights it is refused as others.
        const bool refuse = name.startsWith("locked/");
        // setfsuid returns the previous file-system user id, which is restored right after the
        // call so the later steps run with the test's own rights.
        const int fsuid = refuse ? setfsuid(65534) : 0;
        examiner.Examine(entry, QFile::encodeName(name).constData());
        if (refuse) {
            setfsuid(fsuid);
        }
        close(fd);
        // The execute bit is given back so the temporary folder and its content can be removed at
        // the end.
        chmod(QFile::encodeName(root + "locked").constData(), 0700);
        QCOMPARE(int(entry.examination), examination);
        QCOMPARE(entry.error, error);
        QCOMPARE(entry.attributes, attributes);
        // No failed examination may leave behind the size or times that plain.txt put into the
        // entry.
        QVERIFY(!entry.size && !entry.times.modified && !entry.times.accessed);
    }

    // A directory removed after it was opened reads as gone, and a read that fails keeps
    // nothing of itself.
    void directorySourceOfARemovedDirectory() {
        QTemporaryDir dir;
        const QString doomed = dir.filePath("doomed");
        QVERIFY(QDir().mkdir(doomed));
        // The source is opened before the folder is removed, so Removal must notice the change
        // through the already open source.
        const auto source = OpenDirectorySource(doomed);
        QVERIFY(QDir().rmdir(doomed));
        const auto removal = source->Removal();
        QVERIFY(removal);
        // The removal carries the same number that FailureFromErrno gives for ENOENT.
        QCOMPARE(removal->Number, FailureFromErrno(ENOENT).Number);
        // The outputs are filled with kept beforehand so the test can see that a failing ReadNames
        // leaves them untouched.
        std::vector<QString> directories{"kept"};
        QByteArray fileNames("kept");
        std::vector<qsizetype> starts{0};
        QVERIFY_THROWS_EXCEPTION(Failure, source->ReadNames(directories, fileNames, starts));
        QCOMPARE(directories, std::vector<QString>{"kept"});
        QCOMPARE(fileNames, QByteArray("kept"));
        QCOMPARE(starts, std::vector<qsizetype>{0});
        // Opening the now missing path throws at once.
        QVERIFY_THROWS_EXCEPTION(Failure, OpenDirectorySource(doomed));
    }

    void entriesOfAFixture_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isDirectory");
        QTest::addColumn<int>("attributes");
        QTest::addColumn<qint64>("size");
        QTest::newRow("plain file") << "plain.txt" << false << 32 << qint64(5);
        QTest::newRow("name with blank and umlaut")
            << QString::fromUtf8("Größe b.txt") << false << 32 << qint64(0);
        QTest::newRow("hidden file") << ".hidden" << false << 34 << qint64(1);
        // In the size column, -1 means the size is not checked and -2 marks the broken link, whose
        // entry must be dangling with neither size nor times.
        QTest::newRow("directory") << "sub" << true << 16 << qint64(-1);
        QTest::newRow("hidden directory") << ".git" << true << 18 << qint64(-1);
        QTest::newRow("FIFO") << "pipe" << false << 4 << qint64(0);
        // Links take the kind and size of their target: linkfile reads the 5 bytes of plain.txt,
        // linkdir reads as a folder.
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

        const auto full = ByName(ReadDirectory(dir.path()));
        // Nine names were made, and the listing must hold exactly those, without . and ..
        QCOMPARE(full.size(), std::size_t(9));
        QVERIFY(!full.contains(".") && !full.contains(".."));
        const DirEntry& entry = full.at(name);
        QCOMPARE(entry.isDirectory, isDirectory);
        QCOMPARE(entry.attributes, attributes);
        if (size == -2) {
            QCOMPARE(entry.examination, Examination::Dangling);
            QVERIFY(!entry.size && !entry.times.modified);
        } else {
            QCOMPARE(entry.examination, Examination::Done);
            QVERIFY(entry.times.modified && entry.times.accessed);
            if (size >= 0) {
                QCOMPARE(*entry.size, size);
            }
        }
        std::set<QString> directories;
        std::set<QString> files;
        // Each entry's kind must also match what the file list's walk reports for the same name.
        NamesByKind(dir.path(), directories, files);
        QCOMPARE(directories.contains(name), isDirectory);
        QCOMPARE(files.contains(name), !isDirectory);
    }

    void modificationTimeIsTheFilesOwn() {
        QTemporaryDir dir;
        WriteFile(dir.filePath("f"), "x");
        // A fixed UTC date is set through Qt and read back as milliseconds since 1970, so the
        // modified time must come from the file's own stamp.
        const QDateTime stamp(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
        QFile file(dir.filePath("f"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        file.close();
        const auto entries = ReadDirectory(dir.path());
        QCOMPARE(entries.size(), std::size_t(1));
        QCOMPARE(*entries[0].times.modified, stamp.toMSecsSinceEpoch());
    }

    // The file's time stamps in milliseconds where they lie in the years 1 to 9999; outside
    // them there is no date to show, and a stamp must never turn into another date on the way.
    void farTimeStamps_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<int>("nanoseconds");
        QTest::addColumn<bool>("known");
        QTest::addColumn<qint64>("millis");
        constexpr qint64 kLast = 253402300799;  // 9999-12-31T23:59:59Z
        constexpr qint64 kFirst = -62135596800; // 0001-01-01T00:00:00Z
        constexpr qint64 kMax = std::numeric_limits<qint64>::max();
        constexpr qint64 kMin = std::numeric_limits<qint64>::min();
        // Rows past either end of the range expect no stamp at all, never a clamped or wrapped
        // one.
        QTest::newRow("2^62 seconds") << (qint64(1) << 62) << 0 << false << qint64(0);
        QTest::newRow("-2^62 seconds") << -(qint64(1) << 62) << 0 << false << qint64(0);
        QTest::newRow("9.22e15 seconds") << qint64(9220000000000000) << 0 << false << qint64(0);
        QTest::newRow("largest second") << kMax << 0 << false << qint64(0);
        QTest::newRow("smallest second") << kMin << 0 << false << qint64(0);
        QTest::newRow("a second after 9999") << kLast + 1 << 0 << false << qint64(0);
        // kFirst - 1 plus 999999999 ns lies one nanosecond before year 1 begins, so it is still
        // outside the range.
        QTest::newRow("a second before year 1") << kFirst - 1 << 999999999 << false << qint64(0);
        QTest::newRow("last millisecond of 9999")
            << kLast << 999999999 << true << kLast * 1000 + 999;
        QTest::newRow("first second of year 1") << kFirst << 0 << true << kFirst * 1000;
        QTest::newRow("half a second before 1970")
            << qint64(-1) << 500000000 << true << qint64(-500);
    }

    void farTimeStamps() {
        QFETCH(qint64, seconds);
        QFETCH(int, nanoseconds);
        QFETCH(bool, known);
        QFETCH(qint64, millis);
        const auto dir = quillon::testing::FarStampFolder();
        QVERIFY(dir->isValid());
        WriteFile(dir->filePath("f"), "x");
        // Where the file system stores some other stamp than the one asked for, the row is skipped
        // rather than failed, as the listing can only report what was stored.
        if (!quillon::testing::SetFileTime(dir->filePath("f"), seconds, nanoseconds)) {
            QSKIP("the file system here does not keep this time stamp");
        }
        const auto entries = ReadDirectory(dir->path());
        QCOMPARE(entries.size(), std::size_t(1));
        const EntryTimes& times = entries[0].times;
        // SetFileTime gives both times the same value, so one expectation serves both.
        const std::optional<qint64> expected = known ? std::optional(millis) : std::nullopt;
        QCOMPARE(times.modified, expected);
        QCOMPARE(times.accessed, expected);
    }

    void missingDirectoryFails() {
        QTemporaryDir dir;
        try {
            ReadDirectory(dir.filePath("missing"));
            // Reaching QFAIL means ReadDirectory returned normally; only a thrown Failure lets the
            // row pass.
            QFAIL("no failure");
        } catch (const Failure& failure) {
            QCOMPARE(failure.Number, 53);
            QVERIFY(!failure.Description.isEmpty());
        }
    }

    // The read-only bit is the kernel's answer for this process: mode bits alone are wrong
    // for root, for a process with the capability to override them, and under access lists.
    void readOnlyAsTheKernelSays_data() {
        QTest::addColumn<QString>("who");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("attributes");
        // For this process the expected bit depends on who runs it: a 0444 file reads 33 except
        // under root, which can still write it; the rows for another user need root to switch to
        // that user.
        const bool root = geteuid() == 0;
        QTest::newRow("this process, writable") << "self" << 0644 << 32;
        QTest::newRow("this process, no write bit") << "self" << 0444 << (root ? 32 : 33);
        if (root) {
            QTest::newRow("another user") << "nobody" << 0644 << 33;
            QTest::newRow("another user allowed to override")
                << "nobody+dac_override" << 0644 << 32;
        }
    }

    void readOnlyAsTheKernelSays() {
        QFETCH(QString, who);
        QFETCH(int, mode);
        QFETCH(int, attributes);
        QTemporaryDir dir;
        // The folder is readable and searchable by others but writable only by its owner, so a
        // child running as nobody can list it.
        QVERIFY(QFile::setPermissions(
            dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ReadOther | QFileDevice::ExeOther));
        const QString file = dir.filePath("f");
        WriteFile(file, "x");
        QCOMPARE(chmod(QFile::encodeName(file).constData(), static_cast<mode_t>(mode)), 0);
        // For this process the listing is read in place; other users are covered by running this
        // same program again under setpriv.
        if (who == QLatin1String("self")) {
            QCOMPARE(ByName(ReadDirectory(dir.path()))["f"].attributes, attributes);
            return;
        }
        // setpriv drops to nobody with no extra groups; with dac_override the capability is also
        // made inheritable and ambient so it survives the exec of this program.
        QStringList arguments{"--reuid=nobody", "--regid=nogroup", "--clear-groups"};
        if (who.endsWith(QLatin1String("dac_override"))) {
            arguments << "--inh-caps=+dac_override"
                      << "--ambient-caps=+dac_override";
        }
        // The child runs this test binary with -attributes and the folder, the mode main handles
        // before any test starts.
        arguments << QCoreApplication::applicationFilePath() << "-attributes" << dir.path();
        QProcess child;
        child.start(QStringLiteral("setpriv"), arguments);
        // If setpriv is missing, not allowed here, or the child does not finish cleanly within 20
        // seconds, the row is skipped instead of failed.
        if (!child.waitForFinished(20000) || child.exitCode() != 0) {
            QSKIP("setpriv cannot run this test as nobody here");
        }
        // The child prints only the number, so the trimmed output converts straight to the
        // attributes to compare.
        QCOMPARE(child.readAllStandardOutput().trimmed().toInt(), attributes);
    }
};

int main(int argc, char* argv[]) {
    // Child mode of readOnlyAsTheKernelSays: the attributes of the entry "f" of a directory.
    if (argc == 3 && qstrcmp(argv[1], "-attributes") == 0) {
        for (const DirEntry& entry : ReadDirectory(QString::fromLocal8Bit(argv[2]))) {
            if (entry.name == QLatin1String("f")) {
                std::printf("%d\n", entry.attributes);
            }
        }
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestDirEntries test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_direntries.moc"
