// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/windowlisting.h"
#include "platform/direntries.h"
#include "shared/interfacetexts.h"
#include "support/tree.h"

#include <QtTest>

using namespace quillon;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::Tree;

namespace {

// Asks until the listing has an entry or has ended; on "not yet" it hands this thread its events,
// so that the news the worker posts can arrive, then asks again. True means `entry` is filled;
// false means the end.
bool NextEntry(WindowListing& listing, WindowListing::Entry& entry) {
    for (;;) {
        switch (listing.Next(entry)) {
        case WindowListing::Take::Entry:
            return true;
        case WindowListing::Take::Later:
            WindowListing::AwaitEvents();
            break;
        case WindowListing::Take::End:
            return false;
        }
    }
}

// An empty count means "not yet", so the loop hands over events until the worker's count has come,
// then returns it.
std::size_t DirectoryCount(WindowListing& listing) {
    std::optional<std::size_t> count;
    while (!(count = listing.DirectoryCount())) {
        WindowListing::AwaitEvents();
    }
    return *count;
}

// One entry as kind, line, bare-name form and name joined by "|". The array is indexed by the
// kind's value, so its order must stay dir, file, left out, as the expected strings assume.
QString Shown(const WindowListing::Entry& entry) {
    const char* kinds[] = {"dir", "file", "left out"};
    return QStringLiteral("%1|%2|%3|%4")
        .arg(QLatin1String(kinds[static_cast<int>(entry.kind)]))
        .arg(entry.line, entry.fromName, entry.name);
}

} // namespace

// The listing a window takes entry by entry, taken here without one.
class TestWindowListing : public QObject {
    Q_OBJECT

private slots:
    // Entries in the window's form, sub-directories first; skipping the sub-directories not
    // taken yet goes on with the files. Without a source the current directory is listed.
    void entries_data() {
        // With its own source the current directory is moved to the root, so only the source can
        // lead to the tree; without one, a null source lists the current directory, which is the
        // tree.
        QTest::addColumn<bool>("ownSource");
        QTest::addColumn<bool>("skip");
        QTest::newRow("current directory") << false << false;
        QTest::newRow("source") << true << false;
        QTest::newRow("sub-directories skipped") << false << true;
    }
    void entries() {
        QFETCH(bool, ownSource);
        QFETCH(bool, skip);
        Tree tree;
        QVERIFY(tree.File("B.txt") && tree.File(".hidden") && tree.File("a.txt"));
        QVERIFY(tree.Dir("Zdir") && tree.Dir("adir"));
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(ownSource ? QDir::rootPath() : tree.Path()));
        FixedListingOptions options;
        options.Set(ListingOption::HiddenFiles, false);
        options.Set(ListingOption::MarkDirectories, true);
        WindowListing listing(ownSource ? platform::OpenDirectorySource(tree.Path()) : nullptr,
                              tree.Path(), options);
        // Once the directory count has come, the file count must already be there without waiting.
        // The hidden file counts among the three files and comes out as the left-out entry.
        QCOMPARE(DirectoryCount(listing), std::size_t(2));
        QCOMPARE(listing.FileCount(), std::optional<std::size_t>(3));
        QStringList seen;
        WindowListing::Entry entry;
        // Only "adir" is taken before the skip, so "Zdir", not taken yet, is dropped and the files
        // follow.
        if (skip) {
            QVERIFY(NextEntry(listing, entry));
            seen << Shown(entry);
            listing.SkipDirectories();
        }
        while (NextEntry(listing, entry)) {
            seen << Shown(entry);
        }
        const QString dir = tree.Path() + '/';
        QStringList expected{"dir|[ Dir ] adir\r\n|[ Dir ] adir\r\n|adir",
                             "dir|[ Dir ] Zdir\r\n|[ Dir ] Zdir\r\n|Zdir", "left out|||",
                             "file|" + dir + "a.txt\t\r\n|a.txt\t\r\n|a.txt",
                             "file|" + dir + "B.txt\t\r\n|B.txt\t\r\n|B.txt"};
        // Index 1 is the "Zdir" line, the one the skip drops.
        if (skip) {
            expected.removeAt(1);
        }
        QCOMPARE(seen, expected);
        // After Finish, any further Next reports the end.
        const ListingOutcome outcome = listing.Finish();
        QVERIFY(!outcome.failure);
        QCOMPARE(listing.Next(entry), WindowListing::Take::End);
    }

    // What comes before the entries: a line break after text already there, the path header
    // when it is chosen.
    void opening_data() {
        QTest::addColumn<bool>("afterText");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("expected");
        // The header is the path header text, a space, the path and an empty line, all with CR LF.
        const QString header = LoadResString(TextId::PathHeader) + " /d/x\r\n\r\n";
        QTest::newRow("empty pane") << false << false << QString();
        QTest::newRow("after text") << true << false << QString("\r\n");
        QTest::newRow("header") << false << true << header;
        QTest::newRow("header after text") << true << true << "\r\n" + header;
    }
    void opening() {
        QFETCH(bool, afterText);
        QFETCH(bool, header);
        QFETCH(QString, expected);
        FixedListingOptions options;
        options.Set(ListingOption::PathHeader, header);
        QCOMPARE(WindowListing::Opening(afterText, "/d/x", options), expected);
    }
};

QTEST_MAIN(TestWindowListing)
#include "tst_windowlisting.moc"
