// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The totals of a listing: what each entry adds, and the line that says them in words given.

#include "listing/listingtotals.h"

#include <QLocale>
#include <QtTest>

using namespace quillon;

namespace {

// Words of a made-up language, so that nothing of the line comes from anywhere else.
TotalsWords Words() {
    TotalsWords words;
    words.run = QStringLiteral("T[%1]");
    words.grand = QStringLiteral("G[%1]");
    words.directories = {QStringLiteral("%1 d"), QStringLiteral("%1 ds")};
    words.files = {QStringLiteral("%1 f"), QStringLiteral("%1 fs")};
    words.bytes = {QStringLiteral("%1 b <%2>"), QStringLiteral("%1 bs <%2>")};
    words.links = {QStringLiteral("%1 l"), QStringLiteral("%1 ls")};
    words.other = {QStringLiteral("%1 o"), QStringLiteral("%1 os")};
    words.unexamined = {QStringLiteral("%1 u"), QStringLiteral("%1 us")};
    return words;
}

} // namespace

class TestListingTotals : public QObject {
    Q_OBJECT

private slots:
    void lineInTheWordsGiven_data() {
        QTest::addColumn<ListingTotals>("totals");
        QTest::addColumn<bool>("grand");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << ListingTotals{} << false
                              << "T[0 ds, 0 fs, 0 bs <0 Bytes>, 0 ls, 0 os]";
        QTest::newRow("one of each, one not examined")
            << ListingTotals{1, 1, 1, 1, 1, 1} << false
            << "T[1 d, 1 f, 1 b <1 Bytes>, 1 l, 1 o, 1 u]";
        QTest::newRow("many, grand") << ListingTotals{2, 3, 3210, 4, 5, 6} << true
                                     << "G[2 ds, 3 fs, 3210 bs <3 KB>, 4 ls, 5 os, 6 us]";
    }
    void lineInTheWordsGiven() {
        QFETCH(ListingTotals, totals);
        QFETCH(bool, grand);
        QFETCH(QString, line);
        const FileSizeText sizes{QLocale(QLocale::English)};
        QCOMPARE(TotalsLine(totals, grand, sizes, Words()), line);
    }

    // Each entry counts once, by what it is where it lies; one that could not be examined is
    // counted apart and adds nothing else; one that vanished is not counted at all.
    void eachEntryCountsAsWhatItIs() {
        using platform::NodeKind;
        ListingTotals totals;
        const auto facts = [](NodeKind kind, std::optional<qint64> size, int error = 0,
                              bool vanished = false) {
            platform::EntryFacts made;
            made.kind = kind;
            made.size = size;
            made.error = error;
            made.vanished = vanished;
            return made;
        };
        totals.Count(facts(NodeKind::File, 10));
        totals.Count(facts(NodeKind::File, 200));
        totals.Count(facts(NodeKind::Link, 14));
        totals.Count(facts(NodeKind::Directory, 4096));
        totals.Count(facts(NodeKind::Other, 0));
        totals.Count(facts(NodeKind::File, std::nullopt, EIO));
        totals.Count(facts(NodeKind::File, 5, 0, true));
        const ListingTotals expected{1, 2, 210, 1, 1, 1};
        QCOMPARE(totals.directories, expected.directories);
        QCOMPARE(totals.files, expected.files);
        QCOMPARE(totals.bytes, expected.bytes);
        QCOMPARE(totals.links, expected.links);
        QCOMPARE(totals.other, expected.other);
        QCOMPARE(totals.unexamined, expected.unexamined);
        ListingTotals twice = totals;
        twice.Add(totals);
        QCOMPARE(twice.bytes, 420u);
        QCOMPARE(twice.unexamined, 2u);
    }
};

QTEST_GUILESS_MAIN(TestListingTotals)
#include "tst_listingtotals.moc"
