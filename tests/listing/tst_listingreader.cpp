#include "listing/listingreader.h"
#include "platform/direntries.h"
#include "shared/interfacetexts.h"
#include "support/threads.h"
#include "support/tree.h"

#include <QtTest>

#include <functional>

using namespace quillon;
using quillon::testing::CurrentDirectoryGuard;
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

QString StreamText(ListingReader& reader) {
    QString text;
    QStringView chunk;
    while (reader.NextText(chunk)) {
        text += chunk;
    }
    return text;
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
    // before it was examined keeps its line with empty fields, as does every file of a directory
    // removed meanwhile, which is then reported; a read that breaks off lists nothing.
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
                                           "b\t [ Length:  ]\t\r\n"
                                           "c\t [ Length: 3 Bytes ]\t\r\n"
                                        << 0;
        QTest::newRow("the directory removed")
            << "remove all"
            << "sub\r\na\t [ Length:  ]\t\r\nb\t [ Length:  ]\t\r\n"
               "c\t [ Length:  ]\t\r\n"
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
        const auto failure = reader.Finish();
        QCOMPARE(failure.has_value(), errorNumber != 0);
        if (failure) {
            QCOMPARE(failure->Number, platform::FailureFromErrno(errorNumber).Number);
        }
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
        QCOMPARE(reader.DirectoryCount(), std::size_t(2));
        QCOMPARE(reader.FileCount(), std::size_t(3));
        QStringList seen;
        ListedEntry entry;
        while (reader.Next(entry)) {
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
        QVERIFY(!reader.Finish());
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
            QCOMPARE(reader.FileCount(), std::size_t(3000));
            ListedEntry entry;
            for (int i = 0; i < 100; ++i) {
                QVERIFY(reader.Next(entry));
            }
            QCOMPARE(entry.name.toString(), names[99]);
            // Let the reader run ahead into the lines that the stop drops.
            QTest::qWait(50);
            reader.Stop();
            QVERIFY(!reader.Next(entry));
            if (finish) {
                QVERIFY(!reader.Finish());
                QCOMPARE(ThreadCount(), threads);
            }
        }
        QCOMPARE(ThreadCount(), threads);
    }
};

QTEST_GUILESS_MAIN(TestListingReader)
#include "tst_listingreader.moc"
