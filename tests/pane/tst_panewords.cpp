// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/panewords_p.h"

#include <QtTest>

using namespace quillon;

// Table-driven tests of the word helpers: each _data slot lists rows, and the slot of the same
// name fetches one row at a time and compares the results. No widget is involved, so
// QTEST_APPLESS_MAIN runs it without an application object.
class TestPaneWords : public QObject {
    Q_OBJECT

private slots:
    // The run of one kind around a column: letters, digits, marks and underscores together;
    // blanks together; anything else together.
    void wordAt_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        // In "one two", column 5 is the w, and the run "two" covers columns 4 to 7, the end one
        // past its last character.
        QTest::newRow("in a word") << QStringLiteral("one two") << 5 << 4 << 7;
        QTest::newRow("at a word's start") << QStringLiteral("one two") << 4 << 4 << 7;
        // Column 4 is the second of two blanks, so the blank run [3, 5) comes back.
        QTest::newRow("on a blank") << QStringLiteral("one  two") << 4 << 3 << 5;
        QTest::newRow("underscore and digits") << QStringLiteral("file_12.txt") << 2 << 0 << 7;
        QTest::newRow("the dot alone") << QStringLiteral("file_12.txt") << 7 << 7 << 8;
        // In "a -->b", column 3 is a '-', and "-->" at columns 2 to 4 is one run of other
        // characters, [2, 5).
        QTest::newRow("a run of other characters") << QStringLiteral("a -->b") << 3 << 2 << 5;
        QTest::newRow("TAB and no-break space are blanks")
            << QString::fromUtf8("a\t\u00a0 b") << 2 << 1 << 4;
        // Größe takes columns 0 to 4 and the blank column 5; e plus its combining mark, t and é
        // then run from 6 to 10.
        QTest::newRow("umlauts and a combining mark")
            << QString::fromUtf8("Gr\u00f6\u00dfe e\u0301t\u00e9") << 7 << 6 << 10;
        // The emoji's surrogate pair stands at columns 2 and 3 and joins the a at 4, so the run is
        // [2, 5).
        QTest::newRow("outside the BMP counts as a letter")
            << QString::fromUtf8("x \U0001F4C1a b") << 3 << 2 << 5;
        QTest::newRow("past the end: the last run") << QStringLiteral("one two") << 7 << 4 << 7;
        QTest::newRow("empty line") << QString() << 0 << 0 << 0;
    }

    void wordAt() {
        QFETCH(QString, line);
        QFETCH(int, column);
        QFETCH(int, start);
        QFETCH(int, end);
        // WordAt gives the run's start and its end, one past the run's last column.
        const auto [first, last] = WordAt(line, column);
        QCOMPARE(first, start);
        QCOMPARE(last, end);
    }

    // Ctrl+Right goes to the start of the next word, Ctrl+Left to the start of this or the one
    // before; both stop at the line's ends.
    void wordSteps_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        const QString words = QStringLiteral("one two three");
        QTest::newRow("at the start") << words << 0 << 4 << 0;
        QTest::newRow("inside a word") << words << 5 << 8 << 4;
        QTest::newRow("on the blank after a word") << words << 3 << 4 << 0;
        // At column 13, the end of the 13-character line, the next step stays put.
        QTest::newRow("at the end") << words << 13 << 13 << 8;
        QTest::newRow("trailing blanks") << QStringLiteral("ab  ") << 2 << 4 << 0;
        // The dot is a run of its own, so Ctrl+Right from column 0 stops on it at 4.
        QTest::newRow("a dot stops the step") << QStringLiteral("file.txt x") << 0 << 4 << 0;
        QTest::newRow("from the dot") << QStringLiteral("file.txt x") << 4 << 5 << 0;
        QTest::newRow("back from after the dot") << QStringLiteral("file.txt x") << 5 << 9 << 4;
        QTest::newRow("leading blanks") << QStringLiteral("   ab") << 3 << 5 << 0;
    }

    void wordSteps() {
        QFETCH(QString, line);
        QFETCH(int, column);
        QFETCH(int, next);
        QFETCH(int, previous);
        QCOMPARE(NextWordStart(line, column), next);
        QCOMPARE(PreviousWordStart(line, column), previous);
    }
};

QTEST_APPLESS_MAIN(TestPaneWords)
#include "tst_panewords.moc"
