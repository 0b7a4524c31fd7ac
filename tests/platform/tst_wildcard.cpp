// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wildcard.h"

#include <QtTest>

using namespace quillon::platform;

class TestWildcard : public QObject {
    Q_OBJECT

private slots:
    void wildcards_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("wildcard");
        QTest::addColumn<bool>("matches");
        // *.* matches every name, with or without a dot, including names that begin with one.
        QTest::newRow("*.* with a dot") << "readme.txt"
                                        << "*.*" << true;
        QTest::newRow("*.* without a dot") << "Makefile"
                                           << "*.*" << true;
        QTest::newRow("*.* on a hidden name") << ".profile"
                                              << "*.*" << true;
        // Matching ignores case.
        QTest::newRow("extension, other case") << "NOTES.TXT"
                                               << "*.txt" << true;
        QTest::newRow("extension differs") << "notes.md"
                                           << "*.txt" << false;
        // The wildcard must cover the whole name, so *.tar cannot match a.tar.gz.
        QTest::newRow("only the last extension") << "a.tar.gz"
                                                 << "*.tar" << false;
        QTest::newRow("? is one character") << "a.txt"
                                            << "?.txt" << true;
        QTest::newRow("? is not two") << "ab.txt"
                                      << "?.txt" << false;
        // ? needs exactly one character; it cannot match nothing.
        QTest::newRow("? is not none") << ".txt"
                                       << "?.txt" << false;
        // name.* also matches the bare name, dot and extension both absent; readme2 shows the name
        // part must still match whole.
        QTest::newRow("name.* without extension") << "readme"
                                                  << "README.*" << true;
        QTest::newRow("name.* with extension") << "readme.md"
                                               << "readme.*" << true;
        QTest::newRow("name.* other name") << "readme2"
                                           << "readme.*" << false;
        QTest::newRow("stars inside") << "aXXbYc"
                                      << "a*b*c" << true;
        // After a*b fails at the first b, the star has to take more characters so that bd matches
        // the end.
        QTest::newRow("star needs backtracking") << "abcbd"
                                                 << "a*bd" << true;
        QTest::newRow("no star, exact") << "Exact"
                                        << "exact" << true;
        QTest::newRow("no star, longer name") << "exact1"
                                              << "exact" << false;
        // ß does not match SS: case is compared one character against one, so a fold that changes
        // the length does not count.
        QTest::newRow("umlaut in other case")
            << QString::fromUtf8("Größe.TXT") << QString::fromUtf8("GRÖSSE.txt") << false;
        QTest::newRow("umlaut, case only")
            << QString::fromUtf8("ÄRGER.txt") << QString::fromUtf8("ärger.*") << true;
        // Characters beyond U+FFFF take two UTF-16 code units; they are still one character.
        const auto u = [](const char* text) { return QString::fromUtf8(text); };
        QTest::newRow("? is one emoji") << u("😀.txt") << u("?.txt") << true;
        QTest::newRow("?? is not one emoji") << u("😀.txt") << u("??.txt") << false;
        // Each ? takes a whole surrogate pair, so three emoji need three, and four ? are too many
        // for two.
        QTest::newRow("one ? each") << u("😀😃😄") << u("???") << true;
        QTest::newRow("? per code unit is too many") << u("😀😃") << u("????") << false;
        QTest::newRow("? between emoji") << u("😀x😃") << u("😀?😃") << true;
        QTest::newRow("star then ? on an emoji") << u("ab😀") << u("*?") << true;
        QTest::newRow("star then ?? on one emoji") << u("😀") << u("*??") << false;
        QTest::newRow("star then ? must not split a pair") << u("a😀") << u("*?a*") << false;
        QTest::newRow("emoji around a star") << u("😀 party 😃.png") << u("😀*😃.*") << true;
        // Emoji sharing their high surrogate still differ in the low one.
        QTest::newRow("another emoji of the same block") << u("😀.txt") << u("😃.txt") << false;
        QTest::newRow("? on a letter beyond U+FFFF") << u("𐐀.txt") << u("?.TXT") << true;
        // Case-insensitive matching reaches letters beyond U+FFFF: an upper-case letter matches
        // its lower-case form.
        QTest::newRow("letter beyond U+FFFF, other case") << u("𐐀.txt") << u("𐐨.*") << true;
        // A high surrogate with no low one after it counts as a character of its own and is taken
        // by ?.
        QTest::newRow("lone surrogate is one character")
            << QString(QChar(0xD83D)) + "a" << u("?a") << true;
        // Case folding leaves an unpaired surrogate as it is, whatever stands beside it.
        QTest::newRow("lone surrogate beside a letter to fold")
            << "A" + QString(QChar(0xDC00)) << "a" + QString(QChar(0xDC00)) << true;
        QTest::newRow("lone surrogate in the wildcard beside a letter to fold")
            << "a" + QString(QChar(0xD801)) + "x"
            << "A" + QString(QChar(0xD801)) + "*" << true;
        // Different lone surrogates do not match, even beside letters that fold alike.
        QTest::newRow("two lone surrogates are not alike")
            << "A" + QString(QChar(0xDC00)) << "a" + QString(QChar(0xDC01)) << false;
    }

    void wildcards() {
        QFETCH(QString, name);
        QFETCH(QString, wildcard);
        QFETCH(bool, matches);
        // MatchesWildcard takes the name first and the pattern second.
        QCOMPARE(MatchesWildcard(name, wildcard), matches);
    }
};

QTEST_GUILESS_MAIN(TestWildcard)
#include "tst_wildcard.moc"
