// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/linewriter_p.h"
#include "shared/interfacetexts.h"
#include "support/fakedirectory.h"

#include <QtTest>

#include <ctime>
#include <set>

using namespace quillon;
using platform::Examination;
using quillon::testing::FakeDirectory;
using quillon::testing::FakeFile;

namespace {

// 2019-11-30 17:08:09 UTC
constexpr qint64 kModified = 1575133689000;

// Options by short names; "noHidden" and "noSystem" turn the two filter options off.
FixedListingOptions Options(const QString& names) {
    const QStringList on = names.split(u' ', Qt::SkipEmptyParts);
    FixedListingOptions options;
    options.Set(ListingOption::FilesOnly, on.contains("filesOnly"));
    options.Set(ListingOption::MarkDirectories, on.contains("markDir"));
    options.Set(ListingOption::FileSize, on.contains("size"));
    options.Set(ListingOption::Modified, on.contains("modified"));
    options.Set(ListingOption::HiddenFiles, !on.contains("noHidden"));
    options.Set(ListingOption::SystemFiles, !on.contains("noSystem"));
    return options;
}

// What a whole run of the writer gives: the text of every line, and per entry its kind and the
// error it carries.
struct Written {
    QString text;
    QStringList marks; // "dir", "file", "left out"; a file that could not be examined "file 5"
    bool ended = true; // false when the writer stopped at a removed directory
};

Written WriteAll(LineWriter& writer) {
    Written written;
    LineBlock block;
    const std::size_t total = writer.DirectoryCount() + writer.FileCount();
    for (std::size_t position = 0; position < total; ++position) {
        if (!writer.Write(position, block)) {
            written.ended = false;
            break;
        }
    }
    written.text = block.text;
    for (std::size_t i = 0; i < block.EntryCount(); ++i) {
        const ListedEntry entry = block.Entry(i);
        const char* kinds[] = {"dir", "file", "left out"};
        QString mark = QLatin1String(kinds[static_cast<int>(entry.kind)]);
        if (entry.error != 0) {
            mark += QStringLiteral(" %1").arg(entry.error);
        }
        written.marks << mark;
    }
    return written;
}

FakeFile File(const char* name, int attributes = 32, qint64 size = 0) {
    FakeFile file;
    file.name = name;
    file.attributes = attributes;
    file.size = size;
    file.modified = kModified;
    return file;
}

FakeFile Unexaminable(const char* name, Examination examination, int error, int attributes) {
    FakeFile file = File(name, attributes);
    file.examination = examination;
    file.error = error;
    return file;
}

} // namespace

class TestLineWriter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qputenv("TZ", "UTC");
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SetInterfaceLanguage(Language::English);
    }

    void passesAttributeFilter_data() {
        QTest::addColumn<bool>("systemFiles");
        QTest::addColumn<bool>("hiddenFiles");
        QTest::addColumn<int>("attributes");
        QTest::addColumn<bool>("passes");
        const struct {
            bool system;
            bool hidden;
            std::set<int> leftOut;
        } states[] = {
            {true, true, {}},
            {false, true, {6, 18, 20, 21, 22, 38, 39}},
            {true, false, {34}},
            {false, false, {6, 18, 20, 21, 22, 34, 38, 39}},
        };
        const int values[] = {0,  1,  2,  3,  4,  5,  6,  7,  16, 18, 20, 21,
                              22, 32, 33, 34, 35, 36, 37, 38, 39, 50, 54, -1};
        for (const auto& state : states) {
            for (int value : values) {
                QTest::addRow("system %d hidden %d value %d", state.system, state.hidden, value)
                    << state.system << state.hidden << value << !state.leftOut.contains(value);
            }
        }
    }

    void passesAttributeFilter() {
        QFETCH(bool, systemFiles);
        QFETCH(bool, hiddenFiles);
        QFETCH(int, attributes);
        QFETCH(bool, passes);
        FixedListingOptions options;
        options.Set(ListingOption::SystemFiles, systemFiles);
        options.Set(ListingOption::HiddenFiles, hiddenFiles);
        QCOMPARE(PassesAttributeFilter(options, static_cast<qint16>(attributes)), passes);
    }

    // Sub-directories first, then files, each in name order; the path before a file's name
    // unless only names are asked for; the fields each with its label, value, " ]" and TAB;
    // files the two filter options leave out marked without a line.
    void linesOfADirectory_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("marks");
        const QStringList everyFile{"dir", "dir", "file", "file", "file", "file", "file"};
        QTest::newRow("no options") << ""
                                    << "adir\r\nZdir\r\n/d/.hidden\t\r\n/d/.pipe\t\r\n"
                                       "/d/A.TXT\t\r\n/d/b.txt\t\r\n/d/pipe\t\r\n"
                                    << everyFile;
        QTest::newRow("every field, names only, marked directories")
            << "filesOnly markDir size modified"
            << "[ Dir ] adir\r\n[ Dir ] Zdir\r\n"
               ".hidden\t [ Length: 0 Bytes ]\t [ Last modified: 11/30/2019 5:08:09 PM ]\t\r\n"
               ".pipe\t [ Length: 0 Bytes ]\t [ Last modified: 11/30/2019 5:08:09 PM ]\t\r\n"
               "A.TXT\t [ Length: 1 KB ]\t [ Last modified: 11/30/2019 5:08:09 PM ]\t\r\n"
               "b.txt\t [ Length: 1.00 MB ]\t [ Last modified: 11/30/2019 5:08:09 PM ]\t\r\n"
               "pipe\t [ Length: 0 Bytes ]\t [ Last modified: 11/30/2019 5:08:09 PM ]\t\r\n"
            << everyFile;
        QTest::newRow("no hidden files")
            << "filesOnly noHidden"
            << "adir\r\nZdir\r\n.pipe\t\r\nA.TXT\t\r\nb.txt\t\r\npipe\t\r\n"
            << QStringList{"dir", "dir", "left out", "file", "file", "file", "file"};
        QTest::newRow("no system files")
            << "filesOnly noSystem"
            << "adir\r\nZdir\r\n.hidden\t\r\nA.TXT\t\r\nb.txt\t\r\npipe\t\r\n"
            << QStringList{"dir", "dir", "file", "left out", "file", "file", "file"};
    }

    void linesOfADirectory() {
        QFETCH(QString, options);
        QFETCH(QString, expected);
        QFETCH(QStringList, marks);
        auto source = std::make_unique<FakeDirectory>(
            QStringList{"Zdir", "adir"},
            std::vector<FakeFile>{File("b.txt", 32, 1048576), File(".hidden", 34), File("pipe", 4),
                                  File(".pipe", 6), File("A.TXT", 32, 1500)});
        LineWriter writer(QStringLiteral("/d"), Options(options), ReaderUse::Stream);
        writer.ReadNames(std::move(source));
        const Written written = WriteAll(writer);
        QCOMPARE(written.text, expected);
        QCOMPARE(written.marks, marks);
        QVERIFY(written.ended);
        QVERIFY(!writer.Removal());
    }

    // What the system cannot tell: a link to nothing keeps its line with empty fields, a file
    // gone since the names were read is left out, and one the system failed or refused to
    // examine keeps its line with empty fields and says why. A name that begins with "." is a
    // hidden file whatever its examination gave.
    void filesThatCannotBeExamined_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<int>("examination");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("marks");
        const int dangling = int(Examination::Dangling);
        const int vanished = int(Examination::Vanished);
        const int failed = int(Examination::Failed);
        QTest::newRow("dangling link")
            << "filesOnly size" << dangling
            << "a\t [ Length: 0 Bytes ]\t\r\nlink\t [ Length:  ]\t\r\nz\t [ Length: 0 Bytes ]\t\r\n"
            << QStringList{"file", "file", "file"};
        QTest::newRow("gone") << "filesOnly size" << vanished
                              << "a\t [ Length: 0 Bytes ]\t\r\nz\t [ Length: 0 Bytes ]\t\r\n"
                              << QStringList{"file", "left out", "file"};
        QTest::newRow("I/O error")
            << "filesOnly size" << failed
            << "a\t [ Length: 0 Bytes ]\t\r\nlink\t [ Length:  ]\t\r\nz\t [ Length: 0 Bytes ]\t\r\n"
            << QStringList{"file", QStringLiteral("file %1").arg(EIO), "file"};
        QTest::newRow("hidden and gone, no fields")
            << "filesOnly noHidden" << vanished << "a\t\r\nz\t\r\n"
            << QStringList{"left out", "file", "file"};
    }

    void filesThatCannotBeExamined() {
        QFETCH(QString, options);
        QFETCH(int, examination);
        QFETCH(QString, expected);
        QFETCH(QStringList, marks);
        const auto kind = static_cast<Examination>(examination);
        const bool hidden = options.contains("noHidden");
        const int attributes = kind == Examination::Dangling ? 32 : 0;
        // The file in the middle; "link" or, where only hidden files are examined, ".link".
        FakeFile middle =
            Unexaminable(hidden ? ".link" : "link", kind, kind == Examination::Failed ? EIO : 0,
                         attributes | (hidden ? 2 : 0));
        auto source = std::make_unique<FakeDirectory>(
            QStringList{}, std::vector<FakeFile>{File("z"), middle, File("a")});
        LineWriter writer(QString(), Options(options), ReaderUse::Stream);
        writer.ReadNames(std::move(source));
        const Written written = WriteAll(writer);
        QCOMPARE(written.text, expected);
        QCOMPARE(written.marks, marks);
        QVERIFY(!writer.Removal());
    }

    // A hidden file the system could not examine is still a hidden file: with hidden files off
    // it is left out, with only system files off it is listed and said to be unexamined.
    void unexaminedHiddenFile_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("hidden files off") << "filesOnly noHidden"
                                          << "plain\t\r\n"
                                          << QStringList{"left out", "file"};
        QTest::newRow("system files off")
            << "filesOnly noSystem"
            << ".secret\t\r\nplain\t\r\n"
            << QStringList{QStringLiteral("file %1").arg(EACCES), "file"};
    }

    void unexaminedHiddenFile() {
        QFETCH(QString, options);
        QFETCH(QString, expected);
        QFETCH(QStringList, marks);
        auto source = std::make_unique<FakeDirectory>(
            QStringList{},
            std::vector<FakeFile>{Unexaminable(".secret", Examination::Failed, EACCES, 2),
                                  File("plain")});
        LineWriter writer(QString(), Options(options), ReaderUse::Stream);
        writer.ReadNames(std::move(source));
        const Written written = WriteAll(writer);
        QCOMPARE(written.text, expected);
        QCOMPARE(written.marks, marks);
    }

    // A directory removed with everything in it shows first as files that vanish or cannot be
    // examined, whatever order the removal took: the writer stops at the first such file that
    // finds the directory gone, and says so; a removal after the last examination is found at
    // the end.
    void directoryRemovedDuringTheRun_data() {
        QTest::addColumn<int>("examination");
        QTest::addColumn<bool>("atTheEnd");
        QTest::newRow("its files vanish first") << int(Examination::Vanished) << false;
        QTest::newRow("its files fail first") << int(Examination::Failed) << false;
        QTest::newRow("after the last file") << int(Examination::Done) << true;
    }

    void directoryRemovedDuringTheRun() {
        QFETCH(int, examination);
        QFETCH(bool, atTheEnd);
        FakeFile last = Unexaminable("c", static_cast<Examination>(examination), EIO, 0);
        last.removesDirectory = true;
        auto source = std::make_unique<FakeDirectory>(
            QStringList{"sub"}, std::vector<FakeFile>{File("a"), File("b"), last});
        LineWriter writer(QString(), Options("filesOnly size"), ReaderUse::Stream);
        writer.ReadNames(std::move(source));
        const Written written = WriteAll(writer);
        QCOMPARE(written.ended, atTheEnd);
        QCOMPARE(written.marks.size(), atTheEnd ? 4 : 3);
        QVERIFY(written.text.startsWith("sub\r\na\t [ Length: 0 Bytes ]\t\r\nb\t"));
        const auto removal = writer.Removal();
        QVERIFY(removal);
        QCOMPARE(removal->Number, platform::FailureFromErrno(ENOENT).Number);
    }
};

QTEST_GUILESS_MAIN(TestLineWriter)
#include "tst_linewriter.moc"
