// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/paneeditor.h"

#include <QtTest>

using namespace quillon;

namespace {

// Keeps what the editor tells its listener.
class Recorder : public PaneEditor::Listener {
public:
    struct Edited {
        qsizetype from;
        QString removed;
        QString inserted;
        LineChange lines;
    };
    void TextEdited(qsizetype from, const QString& removed, const QString& inserted,
                    const LineChange& lines) override {
        edits.push_back({from, removed, inserted, lines});
    }
    void SelectionChanged(bool) override { ++selectionChanges; }

    std::vector<Edited> edits;
    int selectionChanges = 0;
};

} // namespace

// The editing model alone, without a widget: edits, their undo history, the selection and the
// caret's steps.
class TestPaneEditor : public QObject {
    Q_OBJECT

private slots:
    // Each edit is told once, with what it took away, what it put in and which lines it
    // touched; the program's own changes are not edits.
    void editsAreToldToTheListener() {
        Recorder recorder;
        PaneEditor editor(&recorder);
        editor.SetText(QStringLiteral("ab\r\ncd\r\nef"));
        editor.Append(QStringLiteral("\r\ngh"));
        QVERIFY(recorder.edits.empty());
        editor.ReplaceRange(1, 5, QStringLiteral("X"));
        QCOMPARE(editor.Text().Text(), QStringLiteral("aXd\r\nef\r\ngh"));
        QCOMPARE(recorder.edits.size(), std::size_t{1});
        const Recorder::Edited& edit = recorder.edits.front();
        QCOMPARE(edit.from, 1);
        QCOMPARE(edit.removed, QStringLiteral("b\r\nc"));
        QCOMPARE(edit.inserted, QStringLiteral("X"));
        QCOMPARE(edit.lines.line, 0);
        QCOMPARE(edit.lines.column, 1);
        QCOMPARE(edit.lines.removed, 2);
        QCOMPARE(edit.lines.added, 1);
        // The caret stands after the edit, and moving it there was told too.
        QCOMPARE(editor.Cursor(), 2);
        QVERIFY(recorder.selectionChanges > 0);
    }

    // Letters typed in a row are one undo step; a jump of the caret, a line break or a
    // replaced selection starts a new one. Redo goes forward again until a new edit.
    void undoSteps() {
        PaneEditor editor;
        editor.SetText(QStringLiteral("x"));
        editor.MoveCursor(1, false);
        for (const QString& letter : {QStringLiteral("a"), QStringLiteral("b")}) {
            editor.InsertText(letter);
        }
        editor.InsertText(QStringLiteral("\r\n"));
        editor.InsertText(QStringLiteral("c"));
        editor.MoveCursor(0, false);
        editor.InsertText(QStringLiteral("d"));
        QCOMPARE(editor.Text().Text(), QStringLiteral("dxab\r\nc"));
        const QStringList steps{QStringLiteral("xab\r\nc"), QStringLiteral("xab\r\n"),
                                QStringLiteral("xab"), QStringLiteral("x")};
        for (const QString& step : steps) {
            QVERIFY(editor.IsUndoAvailable());
            editor.Undo();
            QCOMPARE(editor.Text().Text(), step);
        }
        QVERIFY(!editor.IsUndoAvailable());
        editor.Redo();
        editor.Redo();
        QCOMPARE(editor.Text().Text(), QStringLiteral("xab\r\n"));
        QCOMPARE(editor.Cursor(), 5);
        editor.InsertText(QStringLiteral("z"));
        QVERIFY(!editor.IsRedoAvailable());
        editor.MoveCursor(0, false);
        editor.MoveCursor(2, true);
        editor.InsertText(QStringLiteral("y"));
        editor.Undo();
        QCOMPARE(editor.Text().Text(), QStringLiteral("xab\r\nz"));
        editor.SetText(QStringLiteral("new"));
        QVERIFY(!editor.IsUndoAvailable());
        QCOMPARE(editor.Cursor(), 0);
    }

    // The caret never stands inside a CR LF or a surrogate pair; ranges that would cut a CR LF
    // take it whole.
    void caretPositions() {
        PaneEditor editor;
        const QString text = QString::fromUtf8("a\r\nb\U0001F4C1c");
        editor.SetText(text);
        editor.MoveCursor(2, false);
        QCOMPARE(editor.Cursor(), 3);
        editor.MoveCursor(5, true);
        QCOMPARE(editor.Anchor(), 3);
        QCOMPARE(editor.Cursor(), 6);
        QCOMPARE(editor.SelectedText(), QString::fromUtf8("b\U0001F4C1"));
        editor.ReplaceRange(2, 2, QStringLiteral("-"));
        QCOMPARE(editor.Text().Text(), QString::fromUtf8("a\r\n-b\U0001F4C1c"));
    }

    // Ctrl+arrow steps and the double click's word, across line ends.
    void words_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("wordStart");
        QTest::addColumn<int>("wordEnd");
        // "one two\r\nthree.txt": one 0-3, two 4-7, CR LF 7-9, three 9-14, . 14, txt 15-18
        QTest::newRow("start") << 0 << 4 << 0 << 0 << 3;
        QTest::newRow("in the second word") << 5 << 7 << 4 << 4 << 7;
        QTest::newRow("line end: over the break") << 7 << 9 << 4 << 4 << 7;
        QTest::newRow("line start: back over the break") << 9 << 14 << 7 << 9 << 14;
        QTest::newRow("at the dot") << 14 << 15 << 9 << 14 << 15;
        QTest::newRow("text end") << 18 << 18 << 15 << 15 << 18;
    }

    void words() {
        QFETCH(int, position);
        QFETCH(int, next);
        QFETCH(int, previous);
        QFETCH(int, wordStart);
        QFETCH(int, wordEnd);
        PaneEditor editor;
        editor.SetText(QStringLiteral("one two\r\nthree.txt"));
        QCOMPARE(editor.NextWord(position), next);
        QCOMPARE(editor.PreviousWord(position), previous);
        const auto [start, end] = editor.WordAround(position);
        QCOMPARE(start, wordStart);
        QCOMPARE(end, wordEnd);
    }
};

QTEST_APPLESS_MAIN(TestPaneEditor)
#include "tst_paneeditor.moc"
