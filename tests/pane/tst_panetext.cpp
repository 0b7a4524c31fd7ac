// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/panetext.h"

#include <QtTest>

using namespace quillon;

namespace {

QStringList Lines(const PaneText& model) {
    QStringList lines;
    for (qsizetype i = 0; i < model.LineCount(); ++i) {
        lines << model.LineText(i).toString();
    }
    return lines;
}

// The lines and line starts a model built from scratch has for the same text.
void CompareWithFresh(const PaneText& model) {
    PaneText fresh;
    fresh.SetText(model.Text());
    QCOMPARE(Lines(model), Lines(fresh));
    QCOMPARE(model.LineCount(), fresh.LineCount());
    for (qsizetype i = 0; i < fresh.LineCount(); ++i) {
        QCOMPARE(model.LineStart(i), fresh.LineStart(i));
        QCOMPARE(model.LineBreakEnd(i), fresh.LineBreakEnd(i));
    }
}

// What a LineChange promises: lines before it read as before, its first line as before up to
// its column, and the lines after it as before, moved by the lines it added or removed.
void CheckLineChange(const QStringList& before, const QStringList& after,
                     const LineChange& change) {
    QCOMPARE(after.size() - before.size(), change.added - change.removed);
    for (qsizetype i = 0; i < change.line; ++i) {
        QCOMPARE(after[i], before[i]);
    }
    QCOMPARE(after[change.line].left(change.column), before[change.line].left(change.column));
    for (qsizetype i = change.line + change.removed; i < before.size(); ++i) {
        QCOMPARE(after[i + change.added - change.removed], before[i]);
    }
}

// Lines of about 40 units with now and then a long one, as listings with full paths have.
QString LargeText(qsizetype units) {
    QString text;
    text.reserve(units + 200);
    for (int i = 0; text.size() < units; ++i) {
        text += QStringLiteral("/srv/daten/ordner_%1/datei_%2.txt\t [ 1 KB ]\t").arg(i % 97).arg(i);
        if (i % 5000 == 0) {
            text += QString(3000, QLatin1Char('w'));
        }
        text += i % 11 == 0 ? QStringLiteral("\n") : QStringLiteral("\r\n");
    }
    return text;
}

} // namespace

class TestPaneText : public QObject {
    Q_OBJECT

private slots:
    void lineBreaks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QString() << QStringList{""};
        QTest::newRow("no break") << QStringLiteral("abc") << QStringList{"abc"};
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("ends in CR LF") << QStringLiteral("a\r\n") << QStringList{"a", ""};
        QTest::newRow("lone CR") << QStringLiteral("a\rb") << QStringList{"a", "b"};
        QTest::newRow("lone LF") << QStringLiteral("a\nb") << QStringList{"a", "b"};
        QTest::newRow("LF CR is two breaks")
            << QStringLiteral("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("CR CR LF") << QStringLiteral("a\r\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("ends in lone CR") << QStringLiteral("a\r") << QStringList{"a", ""};
        QTest::newRow("only breaks") << QStringLiteral("\r\n\n\r") << QStringList{"", "", "", ""};
        QTest::newRow("separators stay in the line")
            << QString::fromUtf8("a\u2028b\u2029c\u00a0d\te")
            << QStringList{QString::fromUtf8("a\u2028b\u2029c\u00a0d\te")};
    }

    void lineBreaks() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        PaneText model;
        model.SetText(text);
        QCOMPARE(Lines(model), lines);
        QCOMPARE(model.Text(), text);
        // Each line's break ends where the next line starts, and the last reaches the end.
        for (qsizetype i = 0; i + 1 < model.LineCount(); ++i) {
            QCOMPARE(model.LineBreakEnd(i), model.LineStart(i + 1));
            QVERIFY(model.LineEnd(i) < model.LineBreakEnd(i));
        }
        QCOMPARE(model.LineBreakEnd(model.LineCount() - 1), text.size());
    }

    // Appending piece by piece gives the line starts of the whole text, however the pieces
    // cut it, and whether or not the lines were looked at in between.
    void appendEqualsWhole_data() {
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("CR | LF") << QStringList{"a\r", "\nb"};
        QTest::newRow("CR | LF alone | text") << QStringList{"a\r", "\n", "b"};
        QTest::newRow("CR | CR LF") << QStringList{"a\r", "\r\n"};
        QTest::newRow("CR | text") << QStringList{"a\r", "b"};
        QTest::newRow("LF | CR") << QStringList{"a\n", "\rb", "\n"};
        QTest::newRow("lines of a listing")
            << QStringList{"Verzeichnis: /tmp\r\n", "\r\n", "a.txt\t", " [ 1 KB ]\t", "\r\n"};
        QTest::newRow("break at each end") << QStringList{"\n", "x\r", "\r", "\n\n"};
    }

    void appendEqualsWhole() {
        QFETCH(QStringList, pieces);
        for (bool lookEachTime : {false, true}) {
            PaneText model;
            for (const QString& piece : pieces) {
                model.Append(piece);
                if (lookEachTime) {
                    model.LineCount();
                }
            }
            QCOMPARE(model.Text(), pieces.join(QString()));
            CompareWithFresh(model);
        }
    }

    // An edit anywhere leaves the line starts a fresh scan would find, also where it makes or
    // splits a CR LF.
    void replaceKeepsLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("typed in a line") << QStringLiteral("ab\r\ncd") << 1 << 1 << "x";
        QTest::newRow("break typed") << QStringLiteral("ab\r\ncd") << 1 << 1 << "\r\n";
        QTest::newRow("break deleted") << QStringLiteral("ab\r\ncd\r\nef") << 2 << 4 << "";
        QTest::newRow("lone CR and LF joined") << QStringLiteral("a\rb\nc") << 2 << 3 << "";
        QTest::newRow("CR LF split") << QStringLiteral("a\r\nb") << 2 << 2 << "x";
        QTest::newRow("LF typed after a CR") << QStringLiteral("a\rb") << 2 << 2 << "\n";
        QTest::newRow("CR typed before a LF") << QStringLiteral("a\nb") << 1 << 1 << "\r";
        QTest::newRow("everything replaced") << QStringLiteral("a\r\nb\r\n") << 0 << 6 << "z\n";
        QTest::newRow("at the very end") << QStringLiteral("a\r") << 2 << 2 << "\nb\r\n";
        QTest::newRow("at the very start") << QStringLiteral("\na") << 0 << 0 << "\r";
        QTest::newRow("many lines removed")
            << QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6") << 2 << 12 << "-";
    }

    void replaceKeepsLines() {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, inserted);
        PaneText model;
        model.SetText(text);
        QVERIFY(model.LineCount() > 0);
        const QStringList before = Lines(model);
        const LineChange change = model.Replace(from, to, inserted);
        QCOMPARE(model.Text(), text.left(from) + inserted + text.mid(to));
        CompareWithFresh(model);
        CheckLineChange(before, Lines(model), change);
    }

    // Many appends and edits of texts made mostly of line breaks, where a CR and a LF meet or
    // part at every turn; after each the line starts are those of a fresh scan.
    void randomEditsKeepLines() {
        const QString alphabet = QString::fromUtf8("\r\n\r\na\u2028");
        QRandomGenerator random(20261215);
        auto piece = [&] {
            QString text;
            const int length = random.bounded(0, 5);
            for (int i = 0; i < length; ++i) {
                text += alphabet.at(random.bounded(alphabet.size()));
            }
            return text;
        };
        PaneText model;
        QString expected;
        for (int step = 0; step < 3000; ++step) {
            if (random.bounded(3) == 0) {
                const QString added = piece();
                model.Append(added);
                expected += added;
            } else {
                const int from = random.bounded(static_cast<int>(expected.size()) + 1);
                const int to = from + random.bounded(static_cast<int>(expected.size()) - from + 1);
                const QString inserted = piece();
                const QStringList before = Lines(model);
                const LineChange change = model.Replace(from, to, inserted);
                expected.replace(from, to - from, inserted);
                CheckLineChange(before, Lines(model), change);
            }
            // Looking at the lines now and then leaves some appends to a later scan.
            if (random.bounded(4) == 0) {
                QCOMPARE(model.Text(), expected);
                CompareWithFresh(model);
                QVERIFY(model.LongestLine() < model.LineCount());
            }
            if (expected.size() > 200) {
                model.SetText(QString());
                expected.clear();
            }
        }
    }

    // A text only set or appended to is handed out as it is, without a copy; what a caller holds
    // stays as it was whatever the text does next.
    void textSharedUntilChanged() {
        const QString set = LargeText(200000);
        PaneText model;
        model.SetText(set);
        QCOMPARE(model.Text().constData(), set.constData());
        model.Append(QStringLiteral("more\r\n"));
        QCOMPARE(model.Text(), set + QStringLiteral("more\r\n"));
        QCOMPARE(set, LargeText(200000));

        PaneText appended;
        appended.Append(set);
        const QString held = appended.Text();
        QCOMPARE(appended.Text().constData(), held.constData());
        appended.Replace(10, 20, QStringLiteral("x"));
        appended.Append(QStringLiteral("tail"));
        QCOMPARE(held, set);
        QCOMPARE(appended.Text(),
                 set.left(10) + QLatin1Char('x') + set.mid(20) + QStringLiteral("tail"));
    }

    // Edits, appends and held copies of a text of millions of units, set from a string the
    // caller keeps or appended, so that edits both copy a few lines out of a shared or a long
    // piece and change a small piece in place. The text, its pieces and its line starts always
    // agree with the same string built plainly.
    void randomEditsOfALargeText_data() {
        QTest::addColumn<bool>("appended");
        QTest::newRow("set from a string the caller keeps") << false;
        QTest::newRow("appended, held by the text alone") << true;
    }

    void randomEditsOfALargeText() {
        QFETCH(bool, appended);
        const QString base = LargeText(2500000);
        PaneText model;
        if (appended) {
            model.Append(base);
        } else {
            model.SetText(base);
        }
        QString expected = base;
        QString held;
        QRandomGenerator random(20261216);
        const QString alphabet = QString::fromUtf8("\r\n\r\nab \u00e4");
        auto piece = [&](int longest) {
            QString text;
            const int length = random.bounded(0, longest);
            for (int i = 0; i < length; ++i) {
                text += alphabet.at(random.bounded(alphabet.size()));
            }
            return text;
        };
        for (int step = 0; step < 400; ++step) {
            const int kind = random.bounded(10);
            if (kind == 0) {
                const QString added = piece(20);
                model.Append(added);
                expected += added;
            } else if (kind == 1) {
                held = model.Text();
            } else {
                // Mostly near one spot, as typing is, and now and then anywhere.
                const int size = static_cast<int>(expected.size());
                const int spot = kind < 8 ? size / 3 + random.bounded(2000) : random.bounded(size);
                const int from = std::min(spot, size);
                const int to =
                    std::min(size, from + (kind == 9 ? random.bounded(50000) : random.bounded(4)));
                const QString inserted = piece(kind == 9 ? 3000 : 4);
                model.Replace(from, to, inserted);
                expected.replace(from, to - from, inserted);
            }
            QCOMPARE(model.Length(), expected.size());
            const qsizetype at = random.bounded(static_cast<int>(expected.size()));
            QCOMPARE(model.Mid(at, 300), expected.mid(at, 300));
            QCOMPARE(model.At(at), expected.at(at));
            if (step % 40 == 0) {
                QCOMPARE(model.Text(), expected);
                CompareWithFresh(model);
            }
        }
        QCOMPARE(model.Text(), expected);
        CompareWithFresh(model);
    }

    // An insert of more than a million units (a large paste) keeps the lines inside it in the
    // string it came in, wherever it goes: into an empty text, inside a line, over a selection
    // across lines, at the end, with and without line breaks of its own.
    void largeInserts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("inserted");
        const QString lines = LargeText(1200000);
        const QString oneLine(1100000, QLatin1Char('y'));
        const QString small = QStringLiteral("ab\r\ncd\ref\n");
        QTest::newRow("lines into an empty text") << QString() << 0 << 0 << lines;
        QTest::newRow("one line into an empty text") << QString() << 0 << 0 << oneLine;
        QTest::newRow("lines inside a line") << small << 1 << 1 << lines;
        QTest::newRow("lines over a selection across lines") << small << 1 << 6 << lines;
        QTest::newRow("lines at the end") << small << 10 << 10 << lines;
        QTest::newRow("lines at a line start after a lone CR") << small << 6 << 6 << lines;
        QTest::newRow("one line inside a line") << small << 4 << 4 << oneLine;
        QTest::newRow("lines that begin with LF after a CR")
            << QStringLiteral("a\r") << 2 << 2 << QStringLiteral("\n") + lines;
        QTest::newRow("lines that end in CR before a LF")
            << QStringLiteral("a\nb") << 1 << 1 << lines + QStringLiteral("\r");
        QTest::newRow("into a large text") << lines << 500000 << 500003 << lines;
    }

    void largeInserts() {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, inserted);
        PaneText model;
        model.SetText(text);
        const QStringList before = Lines(model);
        const LineChange change = model.Replace(from, to, inserted);
        const QString expected = text.left(from) + inserted + text.mid(to);
        QCOMPARE(model.Text(), expected);
        CompareWithFresh(model);
        CheckLineChange(before, Lines(model), change);
        if (text.isEmpty()) {
            QCOMPARE(model.Text().constData(), inserted.constData());
        }
        // Its line starts found beforehand (as a paste's are, on another thread), the text
        // finds the same lines.
        PaneText prepared;
        prepared.SetText(text);
        const std::vector<qsizetype> starts = PaneText::LineStartsIn(inserted);
        const LineChange preparedChange = prepared.Replace(from, to, inserted, &starts);
        QCOMPARE(prepared.Text(), expected);
        CompareWithFresh(prepared);
        QCOMPARE(preparedChange.added, change.added);
        // Edits after it still find every line where it is.
        model.Replace(model.Length() / 2, model.Length() / 2 + 1, QStringLiteral("\r\n"));
        model.Replace(3, 3, QStringLiteral("z"));
        QString edited = expected;
        edited.replace(edited.size() / 2, 1, QStringLiteral("\r\n"));
        edited.insert(3, QLatin1Char('z'));
        QCOMPARE(model.Text(), edited);
        CompareWithFresh(model);
    }

    void positions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("valid");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        const QString text = QString::fromUtf8("ab\r\n\U0001F4C1c\rd");
        // a0 b1 CR2 LF3 hi4 lo5 c6 CR7 d8, length 9
        QTest::newRow("start") << text << 0 << 0 << 0 << 1 << 0;
        QTest::newRow("before CR LF") << text << 2 << 0 << 2 << 4 << 1;
        QTest::newRow("inside CR LF") << text << 3 << 0 << 4 << 6 << 2;
        QTest::newRow("after CR LF") << text << 4 << 1 << 4 << 6 << 2;
        QTest::newRow("inside a surrogate pair") << text << 5 << 1 << 6 << 7 << 4;
        QTest::newRow("before a lone CR") << text << 7 << 1 << 7 << 8 << 6;
        QTest::newRow("after a lone CR") << text << 8 << 2 << 8 << 9 << 7;
        QTest::newRow("end") << text << 9 << 2 << 9 << 9 << 8;
        QTest::newRow("past the end") << text << 20 << 2 << 9 << 9 << 8;
    }

    void positions() {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, line);
        QFETCH(int, valid);
        QFETCH(int, next);
        QFETCH(int, previous);
        PaneText model;
        model.SetText(text);
        QCOMPARE(model.LineOf(position), line);
        QCOMPARE(model.ValidPosition(position), valid);
        QCOMPARE(model.NextPosition(position), next);
        QCOMPARE(model.PreviousPosition(position), previous);
    }

    void longestLineFollowsTheText() {
        PaneText model;
        model.Append(QStringLiteral("short\r\n"));
        model.Append(QStringLiteral("the longest line\r\nmid"));
        QCOMPARE(model.LongestLine(), 1);
        model.Append(QStringLiteral("dle line grows longest"));
        QCOMPARE(model.LongestLine(), 2);
        model.Replace(0, 0, QStringLiteral("a\r\nb\r\n"));
        QCOMPARE(model.LongestLine(), 4);
        QCOMPARE(model.LineText(model.LongestLine()), QStringLiteral("middle line grows longest"));
        model.SetText(QStringLiteral("x\r\nyy"));
        QCOMPARE(model.LongestLine(), 1);
    }
};

QTEST_APPLESS_MAIN(TestPaneText)
#include "tst_panetext.moc"
