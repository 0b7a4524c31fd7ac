// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/listingreader_p.h"
#include "listing/listingwithoutwindow.h"
#include "platform/direntries.h"
#include "shared/interfacetexts.h"
#include "support/fakedirectory.h"
#include "support/threads.h"
#include "support/tree.h"

#include <QtTest>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>

using namespace quillon;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::FakeDirectory;
using quillon::testing::FakeFile;
using quillon::testing::Gate;
using quillon::testing::ThreadCount;
using quillon::testing::Tree;

namespace {

// The current directory as the program reads it, with something done to it between reading
// its names and examining its files, or a read that fails part way.
class MeddledSource : public platform::DirectorySource {
public:
    MeddledSource(std::function<void()> afterNames, bool failReading)
        : m_real(platform::OpenDirectorySource(QStringLiteral("."))),
          m_afterNames(std::move(afterNames)), m_failReading(failReading) {}

    void ReadNames(std::vector<QString>& directories, QByteArray& fileNames,
                   std::vector<qsizetype>& fileStarts) override {
        m_real->ReadNames(directories, fileNames, fileStarts);
        if (m_failReading) {
            // Some names are in, as a read that breaks off has them.
            throw platform::FailureFromErrno(EIO);
        }
        if (m_afterNames) {
            m_afterNames();
        }
    }
    void Examine(platform::DirEntry& entry, const char* encodedName) const override {
        m_real->Examine(entry, encodedName);
    }
    bool ReadOnly(const char* encodedName) const override { return m_real->ReadOnly(encodedName); }
    std::optional<platform::Failure> Removal() const override { return m_real->Removal(); }

private:
    std::unique_ptr<platform::DirectorySource> m_real;
    std::function<void()> m_afterNames;
    bool m_failReading;
};

// The owner's side of the protocol: ask, and give the thread its events while the answer is
// "not yet".
QString StreamText(ListingReader& reader) {
    QString text;
    QStringView chunk;
    for (;;) {
        switch (reader.NextText(chunk)) {
        case ListingReader::Take::Entry:
            text += chunk;
            break;
        case ListingReader::Take::Later:
            ListingReader::AwaitEvents();
            break;
        case ListingReader::Take::End:
            return text;
        }
    }
}

bool NextEntry(ListingReader& reader, ListedEntry& entry) {
    for (;;) {
        switch (reader.Next(entry)) {
        case ListingReader::Take::Entry:
            return true;
        case ListingReader::Take::Later:
            ListingReader::AwaitEvents();
            break;
        case ListingReader::Take::End:
            return false;
        }
    }
}

std::size_t FileCount(ListingReader& reader) {
    std::optional<std::size_t> count;
    while (!(count = reader.FileCount())) {
        ListingReader::AwaitEvents();
    }
    return *count;
}

// Where the listing without a window writes: the text, and what it is told of files that could
// not be examined.
class RecordingSink : public ListingSink {
public:
    bool Write(QStringView text) override {
        this->text += text;
        return true;
    }
    void Unexamined(const QString& directory, const ListingOutcome& outcome) override {
        told << directory + QStringLiteral(": %1").arg(outcome.unexaminedCount);
        for (const UnexaminedFile& file : outcome.unexamined) {
            told << file.name + QStringLiteral(": ") + file.failure.Description;
        }
    }
    QString text;
    QStringList told;
};

FakeFile Named(const QByteArray& name) {
    FakeFile file;
    file.name = name;
    return file;
}

std::vector<FakeFile> Files(int count) {
    std::vector<FakeFile> files;
    for (int i = 0; i < count; ++i) {
        files.push_back(Named(QByteArray("f") + QByteArray::number(i).rightJustified(4, '0')));
    }
    return files;
}

FixedListingOptions SizeOnly() {
    FixedListingOptions options;
    options.Set(ListingOption::FilesOnly, true);
    options.Set(ListingOption::FileSize, true);
    return options;
}

} // namespace

class TestListingReader : public QObject {
    Q_OBJECT

private slots:
    void init() { SetInterfaceLanguage(Language::English); }

    // What the reader writes when the directory changes under it or cannot be read: a file gone
    // before it was examined is left out; a directory removed meanwhile ends the listing at its
    // first file and is reported; a read that breaks off lists nothing.
    void failuresBetweenReadingAndExamining_data() {
        QTest::addColumn<QString>("meddling");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("errorNumber"); // 0: no failure
        QTest::newRow("nothing") << ""
                                 << "sub\r\na\t [ Length: 1 Bytes ]\t\r\n"
                                    "b\t [ Length: 2 Bytes ]\t\r\n"
                                    "c\t [ Length: 3 Bytes ]\t\r\n"
                                 << 0;
        QTest::newRow("a file removed") << "remove b"
                                        << "sub\r\na\t [ Length: 1 Bytes ]\t\r\n"
                                           "c\t [ Length: 3 Bytes ]\t\r\n"
                                        << 0;
        QTest::newRow("the directory removed") << "remove all"
                                               << "sub\r\n"
                                               << ENOENT;
        QTest::newRow("read error") << "fail"
                                    << "" << EIO;
    }

    void failuresBetweenReadingAndExamining() {
        QFETCH(QString, meddling);
        QFETCH(QString, expected);
        QFETCH(int, errorNumber);
        Tree tree;
        QVERIFY(tree.File("a", "1") && tree.File("b", "22") && tree.File("c", "333"));
        QVERIFY(tree.Dir("sub"));
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(tree.Path()));
        const auto meddle = [&] {
            if (meddling == "remove b") {
                QVERIFY(QFile::remove(tree / "b"));
            } else if (meddling == "remove all") {
                QVERIFY(QDir(tree.Path()).removeRecursively());
            }
        };
        const FixedListingOptions options = SizeOnly();
        ListingReader reader(std::make_unique<MeddledSource>(meddle, meddling == "fail"),
                             tree.Path(), options, ReaderUse::Stream);
        QCOMPARE(StreamText(reader), expected);
        const ListingOutcome outcome = reader.Finish();
        QCOMPARE(outcome.failure.has_value(), errorNumber != 0);
        if (outcome.failure) {
            QCOMPARE(outcome.failure->Number, platform::FailureFromErrno(errorNumber).Number);
        }
        QCOMPARE(outcome.unexaminedCount, std::size_t(0));
    }

    // The window's form: each file line begins with the path, its bare-name form is the end of
    // it, and left-out files are entries without a line, in name order among the others.
    void windowEntries() {
        Tree tree;
        QVERIFY(tree.File("B.txt") && tree.File(".hidden") && tree.File("a.txt"));
        QVERIFY(tree.Dir("Zdir") && tree.Dir("adir"));
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(tree.Path()));
        FixedListingOptions options;
        options.Set(ListingOption::HiddenFiles, false);
        options.Set(ListingOption::MarkDirectories, true);
        ListingReader reader(tree.Path(), options, ReaderUse::Window);
        QCOMPARE(FileCount(reader), std::size_t(3));
        QCOMPARE(reader.DirectoryCount(), std::optional<std::size_t>(2));
        QStringList seen;
        ListedEntry entry;
        while (NextEntry(reader, entry)) {
            const char* kinds[] = {"dir", "file", "left out"};
            seen << QStringLiteral("%1|%2|%3|%4")
                        .arg(QLatin1String(kinds[static_cast<int>(entry.kind)]))
                        .arg(entry.line, entry.fromName, entry.name);
        }
        const QString dir = tree.Path() + '/';
        QCOMPARE(seen, (QStringList{"dir|[ Dir ] adir\r\n|[ Dir ] adir\r\n|adir",
                                    "dir|[ Dir ] Zdir\r\n|[ Dir ] Zdir\r\n|Zdir", "left out|||",
                                    "file|" + dir + "a.txt\t\r\n|a.txt\t\r\n|a.txt",
                                    "file|" + dir + "B.txt\t\r\n|B.txt\t\r\n|B.txt"}));
        QVERIFY(!reader.Finish().failure);
    }

    // Stopped after a few entries of many, the reader hands out nothing more and its thread
    // ends, whether the run asks for the outcome or just goes.
    void stopEndsTheThread_data() {
        QTest::addColumn<bool>("finish");
        QTest::newRow("finished") << true;
        QTest::newRow("dropped") << false;
    }

    void stopEndsTheThread() {
        QFETCH(bool, finish);
        Tree tree;
        QStringList names;
        for (int i = 0; i < 3000; ++i) {
            names << QStringLiteral("file-%1").arg(i);
            QVERIFY(tree.File(names.last()));
        }
        // Names of lower-case letters, digits and "-" sort as their code units do.
        names.sort();
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(tree.Path()));
        const qsizetype threads = ThreadCount();
        {
            const FixedListingOptions options = SizeOnly();
            ListingReader reader(tree.Path(), options, ReaderUse::Window);
            QCOMPARE(FileCount(reader), std::size_t(3000));
            ListedEntry entry;
            for (int i = 0; i < 100; ++i) {
                QVERIFY(NextEntry(reader, entry));
            }
            QCOMPARE(entry.name.toString(), names[99]);
            // Let the reader run ahead into the lines that the stop drops.
            QTest::qWait(50);
            reader.Stop();
            QCOMPARE(reader.Next(entry), ListingReader::Take::End);
            if (finish) {
                QVERIFY(!reader.Finish().failure);
            }
        }
        QCOMPARE(ThreadCount(), threads);
    }
    // The owner is never kept waiting: while the worker is held up reading the names or
    // examining a file, the counts and the next entry answer "not yet" at once, and the owner's
    // thread goes on handling its events (a timer fires) until the news is posted.
    void ownerNeverWaits_data() {
        QTest::addColumn<bool>("namesWait");
        QTest::newRow("reading the names") << true;
        QTest::newRow("examining a file") << false;
    }

    void ownerNeverWaits() {
        QFETCH(bool, namesWait);
        const auto gate = std::make_shared<Gate>();
        std::vector<FakeFile> files = Files(3);
        // The first file: what comes before it is handed over before the worker is held up.
        files[0].waits = !namesWait;
        auto source = std::make_unique<FakeDirectory>(QStringList{"sub"}, files, gate);
        source->namesWait = namesWait;
        FixedListingOptions options;
        options.Set(ListingOption::FileSize, true);
        ListingReader reader(std::move(source), QStringLiteral("/d"), options, ReaderUse::Window);
        ListedEntry entry;
        if (!namesWait) {
            QCOMPARE(FileCount(reader), std::size_t(3));
            QVERIFY(NextEntry(reader, entry));
        }
        // Asks for what comes next, which the worker then is held up making.
        QCOMPARE(reader.Next(entry), ListingReader::Take::Later);
        QTRY_VERIFY(gate->Reached());
        QCOMPARE(reader.Next(entry), ListingReader::Take::Later);
        if (namesWait) {
            QCOMPARE(reader.DirectoryCount(), std::nullopt);
        }
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] {
            if (++ticks == 3) {
                gate->Open();
            }
        });
        ticker.start(10);
        QStringList names;
        while (NextEntry(reader, entry)) {
            names << entry.name.toString();
        }
        QVERIFY(ticks >= 3);
        QVERIFY(!gate->TimedOut());
        const QStringList all{"sub", "f0000", "f0001", "f0002"};
        QCOMPARE(names, namesWait ? all : all.mid(1));
        QVERIFY(!reader.Finish().failure);
    }

    // A reader that goes while its worker hangs in a request does not wait for it: it leaves the
    // worker, which ends on its own once the request returns, with what it uses still there.
    void hungWorkerIsLeftBehind() {
        const qsizetype threads = ThreadCount();
        const auto gate = std::make_shared<Gate>();
        std::vector<FakeFile> files = Files(200);
        files[50].waits = true;
        {
            FixedListingOptions options;
            options.Set(ListingOption::Modified, true);
            ListingReader reader(std::make_unique<FakeDirectory>(QStringList{}, files, gate),
                                 QStringLiteral("/d"), options, ReaderUse::Stream);
            QTRY_VERIFY(gate->Reached());
            QVERIFY(!reader.Finish().failure);
        }
        QVERIFY(!gate->IsOpen());
        QCOMPARE(ThreadCount(), threads + 1);
        gate->Open();
        QTRY_COMPARE(ThreadCount(), threads);
        QVERIFY(!gate->TimedOut());
    }

    // Files that could not be examined are told for the entries the owner took: all of them,
    // the first few by name and reason; or, when the run was stopped, those up to the stop.
    void unexaminedFilesOfTheEntriesTaken_data() {
        QTest::addColumn<int>("taken"); // -1: all
        QTest::addColumn<int>("count");
        QTest::newRow("every entry") << -1 << 15;
        QTest::newRow("stopped after six") << 6 << 3;
    }

    void unexaminedFilesOfTheEntriesTaken() {
        QFETCH(int, taken);
        QFETCH(int, count);
        std::vector<FakeFile> files = Files(30);
        for (std::size_t i = 0; i < files.size(); i += 2) {
            files[i].examination = platform::Examination::Failed;
            files[i].error = EIO;
        }
        FixedListingOptions options;
        options.Set(ListingOption::FileSize, true);
        ListingReader reader(std::make_unique<FakeDirectory>(QStringList{}, files),
                             QStringLiteral("/d"), options, ReaderUse::Window);
        ListedEntry entry;
        for (int i = 0; taken < 0 || i < taken; ++i) {
            if (!NextEntry(reader, entry)) {
                break;
            }
        }
        const ListingOutcome outcome = reader.Finish();
        QVERIFY(!outcome.failure);
        QCOMPARE(outcome.unexaminedCount, std::size_t(count));
        QCOMPARE(outcome.unexamined.size(),
                 std::min(std::size_t(count), ListingOutcome::kNamedUnexamined));
        QCOMPARE(outcome.unexamined[0].name, QString("f0000"));
        QCOMPARE(outcome.unexamined[1].name, QString("f0002"));
        QCOMPARE(outcome.unexamined[0].failure.Description, QString::fromLocal8Bit(strerror(EIO)));
    }

    // Once the owner skips the sub-directories, the next entry is the first file, however far
    // ahead of the owner the worker had written sub-directory lines.
    void skippedDirectories() {
        QStringList directories;
        for (int i = 0; i < 3000; ++i) {
            directories << QStringLiteral("d%1").arg(i, 4, 10, QLatin1Char('0'));
        }
        ListingReader reader(std::make_unique<FakeDirectory>(directories, Files(3)),
                             QStringLiteral("/d"), FixedListingOptions(), ReaderUse::Window);
        ListedEntry entry;
        for (int i = 0; i < 20; ++i) {
            QVERIFY(NextEntry(reader, entry));
        }
        QCOMPARE(entry.name.toString(), QString("d0019"));
        reader.SkipDirectories();
        QStringList rest;
        while (NextEntry(reader, entry)) {
            rest << entry.name.toString();
        }
        QCOMPARE(rest, (QStringList{"f0000", "f0001", "f0002"}));
    }

    // The listing without a window tells its sink, after each directory's text, which files
    // of it could not be examined; here a link into a directory the reader may not enter.
    void unexaminedFilesReachTheSink() {
        Tree tree;
        QVERIFY(tree.Dir("listed") && tree.Dir("locked") && tree.File("locked/target"));
        QVERIFY(tree.File("listed/plain", "12"));
        QVERIFY(QFile::link(tree / "locked/target", tree / "listed/refused"));
        QCOMPARE(chmod(QFile::encodeName(tree.Path()).constData(), 0755), 0);
        QCOMPARE(chmod(QFile::encodeName(tree / "locked").constData(), 0), 0);
        FixedListingOptions options;
        options.Set(ListingOption::FilesOnly, true);
        options.Set(ListingOption::FileSize, true);
        RecordingSink sink;
        CurrentDirectoryGuard guard;
        std::size_t listed = 0;
        {
            // Root enters any directory; without its file-system rights it is refused as others
            // are. The reader's thread, started from this one, takes the rights it has.
            const int fsuid = setfsuid(65534);
            listed = WriteListings({QFile::encodeName(tree / "listed")}, options, sink);
            setfsuid(fsuid);
        }
        chmod(QFile::encodeName(tree / "locked").constData(), 0700);
        QCOMPARE(listed, std::size_t(1));
        QCOMPARE(sink.text,
                 QString("plain\t [ Length: 2 Bytes ]\t\r\nrefused\t [ Length:  ]\t\r\n"));
        QCOMPARE(sink.told, (QStringList{tree / "listed: 1",
                                         "refused: " + QString::fromLocal8Bit(strerror(EACCES))}));
    }
};

QTEST_GUILESS_MAIN(TestListingReader)
#include "tst_listingreader.moc"
