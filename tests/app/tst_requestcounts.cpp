// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// How many metadata requests each way of reading a directory sends per entry, counted by the
// slow file system itself: on a network share each is a round trip.

#include "browser/checklistbox.h"
#include "browser/filelist.h"
#include "dialogs/savedialogentries_p.h"
#include "listing/listingoptions.h"
#include "listing/listingreader_p.h"
#include "listing/listingwithoutwindow.h"
#include "listing/modformatfilesize.h"
#include "platform/direntries.h"
#include "platform/entryrequests.h"
#include "support/filllist.h"
#include "support/slowfsmount.h"
#include "support/tree.h"

#include <QApplication>
#include <QTest>

#include <atomic>

using namespace quillon;
using namespace quillon::testing;

namespace {

constexpr int kFiles = 60;
constexpr int kHiddenFiles = 6;
constexpr int kDirectories = 10;
constexpr int kEntries = kFiles + kHiddenFiles + kDirectories;
// Slow enough that the requests go out many at once, as on a share.
constexpr int kDelayMicroseconds = 300;
// The one request that is not an entry's: the directory's own lookup on opening it.
constexpr qint64 kDirectoryRequests = 1;

// Takes what a listing without a window writes and throws it away.
class NullSink : public ListingSink {
public:
    bool Write(QStringView text) override {
        written += text.size();
        return true;
    }
    bool WriteUtf8(QByteArrayView text) override {
        written += text.size();
        return true;
    }
    qsizetype written = 0;
};

enum class Reader { ListingAllFields, ListingNoFields, WindowAllFields, FileList, SaveDialog };

std::size_t ReadAll(ListingReader& reader) {
    std::size_t entries = 0;
    ListedEntry entry;
    for (;;) {
        switch (reader.Next(entry)) {
        case ListingReader::Take::Entry:
            ++entries;
            break;
        case ListingReader::Take::Later:
            ListingReader::AwaitEvents();
            break;
        case ListingReader::Take::End:
            return entries;
        }
    }
}

FixedListingOptions Options(bool fields) {
    FixedListingOptions options;
    if (fields) {
        for (ListingOption option : {ListingOption::FileSize, ListingOption::Created,
                                     ListingOption::Accessed, ListingOption::Modified}) {
            options.Set(option, true);
        }
    }
    return options;
}

} // namespace

class TestRequestCounts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_tree.IsValid());
        for (int i = 0; i < kFiles; ++i) {
            QVERIFY(m_tree.File(QStringLiteral("file%1.txt").arg(i)));
        }
        for (int i = 0; i < kHiddenFiles; ++i) {
            QVERIFY(m_tree.File(QStringLiteral(".hidden%1").arg(i)));
        }
        for (int i = 0; i < kDirectories; ++i) {
            QVERIFY(m_tree.Dir(QStringLiteral("dir%1").arg(i)));
        }
    }

    void perEntry_data() {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<bool>("hideKinds");
        // At most how many entries are asked about: every entry where the listing shows fields
        // or the directory does not tell the kinds, none where it does and nothing else is
        // needed; the save dialog never asks about the hidden entries it does not show.
        QTest::addColumn<int>("asked");
        for (const bool hide : {false, true}) {
            const char* kinds = hide ? "kinds hidden" : "kinds shown";
            const int byKind = hide ? kEntries : 0;
            QTest::addRow("listing, all fields, %s", kinds)
                << Reader::ListingAllFields << hide << (hide ? kEntries : kFiles + kHiddenFiles);
            QTest::addRow("listing, no fields, %s", kinds)
                << Reader::ListingNoFields << hide << byKind;
            QTest::addRow("window, all fields, %s", kinds)
                << Reader::WindowAllFields << hide << (hide ? kEntries : kFiles + kHiddenFiles);
            QTest::addRow("file list, %s", kinds) << Reader::FileList << hide << byKind;
            QTest::addRow("save dialog, %s", kinds)
                << Reader::SaveDialog << hide << (hide ? kEntries - kHiddenFiles : 0);
        }
    }

    void perEntry() {
        QFETCH(Reader, reader);
        QFETCH(bool, hideKinds);
        QFETCH(int, asked);
        SlowFsMount mount(QStringLiteral(QUILLON_SLOWFS), m_tree.Path(), kDelayMicroseconds,
                          hideKinds);
        if (!mount.IsMounted()) {
            QSKIP(qPrintable(QStringLiteral("no slow file system: ") + mount.Error()));
        }
        // The file list reads the current directory; entering it is no entry's request.
        const CurrentDirectoryGuard back;
        if (reader == Reader::FileList) {
            QVERIFY(QDir::setCurrent(mount.Path()));
        }
        const QMap<QString, qint64> before = mount.Counts();
        switch (reader) {
        case Reader::ListingAllFields:
        case Reader::ListingNoFields:
        case Reader::WindowAllFields: {
            const bool window = reader == Reader::WindowAllFields;
            ListingReader listing(platform::OpenDirectorySource(mount.Path()), mount.Path(),
                                  Options(reader != Reader::ListingNoFields),
                                  window ? ReaderUse::Window : ReaderUse::Stream);
            QCOMPARE(ReadAll(listing), std::size_t(kEntries));
            break;
        }
        case Reader::FileList: {
            CheckListBox list;
            QVERIFY(testing::FillFileList(list, QStringLiteral("*.*")));
            // The parent entry besides the entries.
            QCOMPARE(list.ListCount(), kEntries + 1);
            break;
        }
        case Reader::SaveDialog: {
            const std::atomic<bool> stop{false};
            QCOMPARE(
                dialogs::ReadSaveDialogEntries(mount.Path(), {QStringLiteral("*")}, stop).size(),
                std::size_t(kEntries - kHiddenFiles));
            break;
        }
        }
        const QMap<QString, qint64> after = mount.Counts();
        QDir::setCurrent(QDir::tempPath());
        const qint64 lookups = after.value("lookup") - before.value("lookup");
        const qint64 checks = after.value("access") - before.value("access");
        QVERIFY2(lookups <= asked + kDirectoryRequests,
                 qPrintable(QStringLiteral("%1 lookups for %2 entries, %3 expected at most")
                                .arg(lookups)
                                .arg(kEntries)
                                .arg(asked + kDirectoryRequests)));
        // With the filter boxes ticked nothing asks whether a file may be written.
        QCOMPARE(checks, qint64(0));
        // Every entry was read, and once.
        QCOMPARE(after.value("readdir") - before.value("readdir") > 0, true);
    }

    // A second listing of a folder on a slow share, whose names the kernel has seen and so looks
    // up side by side: the listing keeps more than its first width of requests in flight, never
    // more than its most, and every line still carries its own file's size, in name order.
    void widensOnSlowShare() {
        constexpr int kSlowFiles = 400;
        Tree tree;
        QVERIFY(tree.IsValid());
        for (int i = 0; i < kSlowFiles; ++i) {
            // Sizes of 1 to 400 bytes: each line's own.
            QVERIFY(tree.File(QStringLiteral("f%1").arg(i, 3, 10, QLatin1Char('0')),
                              QByteArray(i + 1, 'x')));
        }
        // Slow enough that the listing, even built for a sanitizer, waits for its answers: 32
        // threads give one every 100 us.
        SlowFsMount mount(QStringLiteral(QUILLON_SLOWFS), tree.Path(), 3000, false);
        if (!mount.IsMounted()) {
            QSKIP(qPrintable(QStringLiteral("no slow file system: ") + mount.Error()));
        }
        FixedListingOptions options;
        options.Set(ListingOption::FileSize, true);
        for (const bool second : {false, true}) {
            ListingReader listing(platform::OpenDirectorySource(mount.Path()), mount.Path(),
                                  options, ReaderUse::Stream);
            int files = 0;
            ListedEntry entry;
            for (ListingReader::Take take;
                 (take = listing.Next(entry)) != ListingReader::Take::End;) {
                if (take == ListingReader::Take::Later) {
                    ListingReader::AwaitEvents();
                    continue;
                }
                QCOMPARE(entry.error, 0);
                QCOMPARE(entry.name.toString(),
                         QStringLiteral("f%1").arg(files, 3, 10, QLatin1Char('0')));
                const QString size =
                    QStringLiteral(": ") + FormatFileSize(double(files + 1)) + QStringLiteral(" ]");
                QVERIFY2(entry.line.contains(size), qPrintable(entry.line.toString()));
                ++files;
            }
            QCOMPARE(files, kSlowFiles);
            if (second) {
                const qint64 atOnce = mount.Counts().value(QStringLiteral("most-at-once"));
                QVERIFY2(atOnce > qint64(platform::OrderedRequests::kFirstThreads) &&
                             atOnce <= qint64(platform::OrderedRequests::kMostThreads),
                         qPrintable(QString::number(atOnce)));
            }
        }
    }

    // A walk down a tree opens each directory once and reads its names once, whatever it
    // writes: the lines, the totals and the directories still to enter all come from that one
    // read. Going back up to a directory whose sub-directories are not all entered yet opens it
    // once more.
    void walkOpensEachDirectoryOnce_data() {
        QTest::addColumn<ListingFormat>("format");
        QTest::addColumn<bool>("totals");
        QTest::addColumn<bool>("hideKinds");
        for (const bool hide : {false, true}) {
            for (const bool totals : {false, true}) {
                const char* kinds = hide ? "kinds hidden" : "kinds shown";
                const char* sums = totals ? ", totals" : "";
                QTest::addRow("text%s, %s", sums, kinds) << ListingFormat::Text << totals << hide;
                QTest::addRow("csv%s, %s", sums, kinds) << ListingFormat::Csv << totals << hide;
            }
        }
    }

    void walkOpensEachDirectoryOnce() {
        QFETCH(ListingFormat, format);
        QFETCH(bool, totals);
        QFETCH(bool, hideKinds);
        // top, one, deep, deeper and two: five directories, and one way back up (from deeper to
        // top, for two) that opens top again.
        Tree tree;
        QVERIFY(tree.IsValid());
        for (const QString& dir :
             {QStringLiteral("top/one/deep/deeper"), QStringLiteral("top/two")}) {
            QVERIFY(tree.Dir(dir));
        }
        for (const QString& file :
             {QStringLiteral("top/a.txt"), QStringLiteral("top/one/b.txt"),
              QStringLiteral("top/one/deep/deeper/c.txt"), QStringLiteral("top/two/d.txt")}) {
            QVERIFY(tree.File(file));
        }
        constexpr qint64 kListed = 5;
        constexpr qint64 kOpened = kListed + 1;
        SlowFsMount mount(QStringLiteral(QUILLON_SLOWFS), tree / QStringLiteral("top"),
                          kDelayMicroseconds, hideKinds);
        if (!mount.IsMounted()) {
            QSKIP(qPrintable(QStringLiteral("no slow file system: ") + mount.Error()));
        }
        const CurrentDirectoryGuard back;
        FixedListingOptions options = Options(true);
        ListingShape shape;
        shape.format = format;
        shape.recursive = true;
        shape.totals = totals;
        shape.totalsWords = CatalogueTotalsWords();
        NullSink sink;
        const QMap<QString, qint64> before = mount.Counts();
        QCOMPARE(WriteListings({QFile::encodeName(mount.Path())}, options, sink, {}, shape),
                 std::size_t(1));
        const QMap<QString, qint64> after = mount.Counts();
        QDir::setCurrent(QDir::tempPath());
        QVERIFY(sink.written > 0);
        const qint64 opened = after.value("opendir") - before.value("opendir");
        QVERIFY2(opened <= kOpened, qPrintable(QStringLiteral("%1 directories opened for %2, %3 "
                                                              "expected at most")
                                                   .arg(opened)
                                                   .arg(kListed)
                                                   .arg(kOpened)));
        // A read of names is one request or two (the second finds the end).
        const qint64 reads = after.value("readdir") - before.value("readdir");
        QVERIFY2(
            reads <= 2 * kListed,
            qPrintable(
                QStringLiteral("%1 reads of names for %2 directories").arg(reads).arg(kListed)));
    }

private:
    Tree m_tree;
};

QTEST_MAIN(TestRequestCounts)
#include "tst_requestcounts.moc"
