// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/paneparts_p.h"
#include "pane/richtextpane.h"

#include <QtTest>
#include <QtWidgets>

using namespace quillon;

namespace {

using Keys = QList<int>;

// Packs a key and its modifiers into one int, so a sequence of presses fits a Keys column of test
// data.
int Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return QKeyCombination(modifiers, key).toCombined();
}

// Unpacks each combined value into key and modifiers and clicks them on the pane in list order, so
// each key acts on the state the ones before it left.
void Press(RichTextPane& pane, const Keys& keys) {
    for (int combined : keys) {
        const QKeyCombination key = QKeyCombination::fromCombined(combined);
        QTest::keyClick(&pane, key.key(), key.keyboardModifiers());
    }
}

// A pane on screen with the text, the selection from `anchor` to `cursor`.
void Prepare(RichTextPane& pane, const QString& text, int anchor, int cursor) {
    // Showing the pane matters: hiddenPaneWaitsUntilShown checks that a pane nobody sees does not
    // lay out its lines.
    pane.resize(400, 200);
    pane.show();
    pane.setFocus();
    pane.SetText(text);
    // The first move, without keeping the anchor, collapses the selection at `anchor`. The second
    // keeps that anchor and moves only the cursor end, so anchor 3 and cursor 1 select 1 to 3 with
    // the caret at 1.
    PaneParts::Editor(pane).MoveCursor(anchor, false);
    PaneParts::Editor(pane).MoveCursor(cursor, true);
}

QPoint PointOf(const RichTextPane& pane, int position) {
    // Aims one pixel right of the caret's left edge, at mid-height. The tests expect a click at
    // that point to put the caret at `position` itself.
    const QRect caret = PaneParts::CursorRect(pane, position);
    return QPoint(caret.left() + 1, caret.center().y());
}

// Mouse presses on the viewport in the order a user makes them.
void Click(RichTextPane& pane, int position, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Modifiers go with the click, so Shift here extends the selection from its anchor.
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, modifiers, PointOf(pane, position));
}

// Words begin at 0, 4 and 8. The length is 13, so position 13 is the end.
const QString kTwoWords = QStringLiteral("one two three");

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills rows, and the slot of the
// same name reads them with QFETCH, once per row.
class TestPaneEditing : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and data row, so each copy, cut and paste check
    // starts from an empty clipboard. The final check in primarySelection relies on this.
    void init() { QGuiApplication::clipboard()->clear(); }

    // Caret moves, alone and with Shift; a CR LF and a surrogate pair are one step each.
    void keysMoveTheCaret_data() {
        // Each row starts with a collapsed caret at `start`; `anchor` and `cursor` are the
        // selection ends expected after the keys.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("cursor");
        // In lines, "ab" is 0-1, CR 2, LF 3, "cd" 4-5 and the end 6, so one Right from 2 lands on
        // 4.
        const QString lines = QStringLiteral("ab\r\ncd");
        // In three, the lines "abc", "de" and "fgh" start at 0, 5 and 9, and the text ends at 12.
        const QString three = QStringLiteral("abc\r\nde\r\nfgh");
        // In wide, "a" is 0, the surrogate pair takes 1 and 2, and "b" is 3.
        const QString wide = QString::fromUtf8("a\U0001F4C1b");
        const auto shift = Qt::ShiftModifier;
        const auto ctrl = Qt::ControlModifier;
        QTest::newRow("Right over CR LF") << lines << 2 << Keys{Key(Qt::Key_Right)} << 4 << 4;
        QTest::newRow("Left over CR LF") << lines << 4 << Keys{Key(Qt::Key_Left)} << 2 << 2;
        QTest::newRow("Shift+Right over CR LF")
            << lines << 2 << Keys{Key(Qt::Key_Right, shift)} << 2 << 4;
        QTest::newRow("Right over a surrogate pair")
            << wide << 1 << Keys{Key(Qt::Key_Right)} << 3 << 3;
        QTest::newRow("Shift+Left over a surrogate pair")
            << wide << 3 << Keys{Key(Qt::Key_Left, shift)} << 3 << 1;
        // Ctrl+Right goes to the next word's start: from 0 to 4. Two presses with Shift reach 8
        // with the anchor still at 0.
        QTest::newRow("Ctrl+Right") << kTwoWords << 0 << Keys{Key(Qt::Key_Right, ctrl)} << 4 << 4;
        QTest::newRow("Ctrl+Shift+Right twice")
            << kTwoWords << 0
            << Keys{Key(Qt::Key_Right, ctrl | shift), Key(Qt::Key_Right, ctrl | shift)} << 0 << 8;
        // From the end 13, Ctrl+Left lands on 8, the start of "three". From 6, inside "two", it
        // lands on that word's start, 4.
        QTest::newRow("Ctrl+Left") << kTwoWords << 13 << Keys{Key(Qt::Key_Left, ctrl)} << 8 << 8;
        QTest::newRow("Ctrl+Shift+Left")
            << kTwoWords << 6 << Keys{Key(Qt::Key_Left, ctrl | shift)} << 6 << 4;
        // A word move stops at the line break: from 2, before the CR, it goes to 4, the next
        // line's start, not to the end of "cd".
        QTest::newRow("Ctrl+Right at a line end")
            << lines << 2 << Keys{Key(Qt::Key_Right, ctrl)} << 4 << 4;
        QTest::newRow("Home") << lines << 5 << Keys{Key(Qt::Key_Home)} << 4 << 4;
        QTest::newRow("End") << lines << 4 << Keys{Key(Qt::Key_End)} << 6 << 6;
        QTest::newRow("Shift+Home") << lines << 5 << Keys{Key(Qt::Key_Home, shift)} << 5 << 4;
        QTest::newRow("Shift+End") << three << 5 << Keys{Key(Qt::Key_End, shift)} << 5 << 7;
        QTest::newRow("Down, Down")
            << three << 2 << Keys{Key(Qt::Key_Down), Key(Qt::Key_Down)} << 11 << 11;
        QTest::newRow("Down keeps the column over a short line")
            << QStringLiteral("abcd\r\na\r\nabcd") << 3
            << Keys{Key(Qt::Key_Down), Key(Qt::Key_Down)} << 12 << 12;
        QTest::newRow("Shift+Down") << three << 1 << Keys{Key(Qt::Key_Down, shift)} << 1 << 6;
        // Up on the first line goes to 0, and Down on the last line goes to the end 12, instead of
        // doing nothing.
        QTest::newRow("Up on the first line") << three << 2 << Keys{Key(Qt::Key_Up)} << 0 << 0;
        QTest::newRow("Down on the last line")
            << three << 10 << Keys{Key(Qt::Key_Down)} << 12 << 12;
        QTest::newRow("Ctrl+End") << three << 1 << Keys{Key(Qt::Key_End, ctrl)} << 12 << 12;
        QTest::newRow("Ctrl+Shift+Home")
            << three << 7 << Keys{Key(Qt::Key_Home, ctrl | shift)} << 7 << 0;
        // With 4 to 6 selected, a plain Right collapses the selection at its right end 6 rather
        // than moving one further. Left collapses at the left end in the same way.
        QTest::newRow("Right ends a selection at its end")
            << kTwoWords << 4
            << Keys{Key(Qt::Key_Right, shift), Key(Qt::Key_Right, shift), Key(Qt::Key_Right)} << 6
            << 6;
        QTest::newRow("Left ends a selection at its start")
            << kTwoWords << 4 << Keys{Key(Qt::Key_Right, shift), Key(Qt::Key_Left)} << 4 << 4;
        // Select all puts the anchor at 0 and the caret at the end, whatever the caret was before.
        QTest::newRow("Ctrl+A") << three << 4 << Keys{Key(Qt::Key_A, ctrl)} << 0 << 12;
        // A decomposed letter ("e" and a combining acute) and an emoji sequence (two people
        // joined by U+200D) are one character each to the caret.
        const QString accent = QString::fromUtf8("xe\u0301y");
        // In people, "a" is 0, the first person 1-2, the joiner 3, the second person 4-5 and "b"
        // 6.
        const QString people = QString::fromUtf8("a\U0001F469\u200D\U0001F467b");
        // In accent, "x" is 0, "e" 1, the combining acute 2 and "y" 3, so one Right from 1 goes to
        // 3.
        QTest::newRow("Right over a combining accent")
            << accent << 1 << Keys{Key(Qt::Key_Right)} << 3 << 3;
        QTest::newRow("Left over a combining accent")
            << accent << 3 << Keys{Key(Qt::Key_Left)} << 1 << 1;
        QTest::newRow("Shift+Right over a combining accent")
            << accent << 1 << Keys{Key(Qt::Key_Right, shift)} << 1 << 3;
        QTest::newRow("Right over an emoji sequence")
            << people << 1 << Keys{Key(Qt::Key_Right)} << 6 << 6;
        QTest::newRow("Shift+Left over an emoji sequence")
            << people << 6 << Keys{Key(Qt::Key_Left, shift)} << 6 << 1;
    }

    void keysMoveTheCaret() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(Keys, keys);
        QFETCH(int, anchor);
        QFETCH(int, cursor);
        RichTextPane pane;
        Prepare(pane, text, start, start);
        Press(pane, keys);
        QCOMPARE(pane.CursorPosition(), cursor);
        // SelStart and SelLength ignore direction, so the anchor side is proved by the cursor
        // check above. For example, anchor 3 and cursor 1 need cursor 1, SelStart 1 and SelLength
        // 2.
        QCOMPARE(pane.SelStart(), std::min(anchor, cursor));
        QCOMPARE(pane.SelLength(), std::abs(cursor - anchor));
        // Moving the caret must never change the text.
        QCOMPARE(pane.Text(), text);
    }

    void pageKeysMoveByWhatIsInSight() {
        QStringList lines;
        // 200 lines are far more than a 200-pixel-high pane shows, so PageDown has to scroll.
        for (int i = 0; i < 200; ++i) {
            lines << QStringLiteral("line %1").arg(i);
        }
        RichTextPane pane;
        Prepare(pane, lines.join(QStringLiteral("\r\n")), 0, 0);
        QTest::keyClick(&pane, Qt::Key_PageDown);
        const qsizetype line = PaneParts::Editor(pane).Text().LineOf(pane.CursorPosition());
        // The bounds only ask that a page moves more than a few lines and well under the whole
        // text, leaving room for different font sizes.
        QVERIFY(line > 5);
        QVERIFY(line < 50);
        QVERIFY(pane.verticalScrollBar()->value() > 0);
        // The caret's line index must be at least the scroll bar's value.
        QVERIFY(line >= pane.verticalScrollBar()->value());
        // The caret started at column 0, so after PageDown it sits at the start of `line`.
        // Shift+PageUp keeps that start as the anchor and goes back to 0, so the selection length
        // is LineStart(line).
        QTest::keyClick(&pane, Qt::Key_PageUp, Qt::ShiftModifier);
        QCOMPARE(pane.CursorPosition(), 0);
        QCOMPARE(pane.SelLength(), PaneParts::Editor(pane).Text().LineStart(line));
        QCOMPARE(pane.verticalScrollBar()->value(), 0);
    }

    // Tab and Shift+Tab take the focus on to the neighbours in the window's order and leave the
    // text as it was; Ctrl+Tab types a TAB and keeps the focus.
    void tabMovesTheFocus_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Tab") << Key(Qt::Key_Tab) << "after"
                             << "ab";
        // Qt delivers Shift+Tab as Key_Backtab with Shift, so the row sends exactly that.
        QTest::newRow("Shift+Tab") << Key(Qt::Key_Backtab, Qt::ShiftModifier) << "before"
                                   << "ab";
        QTest::newRow("Ctrl+Tab") << Key(Qt::Key_Tab, Qt::ControlModifier) << "pane"
                                  << "a\tb";
    }

    void tabMovesTheFocus() {
        QFETCH(int, key);
        QFETCH(QString, focus);
        QFETCH(QString, expected);
        // The three widgets are created in the order before, pane, after, which gives Qt's default
        // tab order.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QLineEdit(&window);
        before->setObjectName(QStringLiteral("before"));
        auto* pane = new RichTextPane(&window);
        pane->setObjectName(QStringLiteral("pane"));
        auto* after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("after"));
        layout->addWidget(before);
        layout->addWidget(pane);
        layout->addWidget(after);
        window.show();
        // Focus only moves within an active window, so the test waits for activation first.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pane->SetText(QStringLiteral("ab"));
        // The caret goes to 1, between "a" and "b", where Ctrl+Tab puts the TAB.
        pane->SetSelStart(1);
        pane->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), pane);
        Press(*pane, {key});
        // The object names tell which widget ended up with the focus.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(pane->Text(), expected);
        // The TAB is the user's edit like any other.
        if (expected != QLatin1String("ab")) {
            QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(pane->Text(), QStringLiteral("ab"));
        }
    }

    // Edits by key: what goes, what comes and where the caret ends up.
    void keysEdit_data() {
        QTest::addColumn<QString>("text");
        // `anchor` and `cursor` set the starting selection; `caret` is where the cursor must end,
        // with no selection left.
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        const QString wide = QString::fromUtf8("a\U0001F4C1b");
        const auto ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+Tab inserts TAB")
            << QStringLiteral("ab") << 1 << 1 << Keys{Key(Qt::Key_Tab, ctrl)}
            << QStringLiteral("a\tb") << 2;
        // Shift+Enter and Enter both break the line with CR LF. At 1 in "ab" this gives "a\r\nb"
        // with the caret after the LF, at 3.
        QTest::newRow("Shift+Enter inserts CR LF")
            << QStringLiteral("ab") << 1 << 1 << Keys{Key(Qt::Key_Return, Qt::ShiftModifier)}
            << QStringLiteral("a\r\nb") << 3;
        // The selection "bc" (1 to 3) goes first, then the break goes in, which leaves the caret
        // at 3.
        QTest::newRow("Enter over a selection")
            << QStringLiteral("abcd") << 1 << 3 << Keys{Key(Qt::Key_Enter)}
            << QStringLiteral("a\r\nd") << 3;
        // Backspace at 3 and Delete at 1 each remove both units of the pair, leaving the caret at
        // 1.
        QTest::newRow("Backspace over a surrogate pair")
            << wide << 3 << 3 << Keys{Key(Qt::Key_Backspace)} << QStringLiteral("ab") << 1;
        QTest::newRow("Delete of a surrogate pair")
            << wide << 1 << 1 << Keys{Key(Qt::Key_Delete)} << QStringLiteral("ab") << 1;
        // With anchor 3 and caret 1, Backspace takes only "bc", not the character before the caret
        // as well.
        QTest::newRow("Backspace takes the selection only")
            << QStringLiteral("abcd") << 3 << 1 << Keys{Key(Qt::Key_Backspace)}
            << QStringLiteral("ad") << 1;
        // After the final CR LF there is nothing to delete. The text is unchanged, so the undo
        // check in keysEdit is skipped.
        QTest::newRow("Delete at the end does nothing")
            << QStringLiteral("ab\r\n") << 4 << 4 << Keys{Key(Qt::Key_Delete)}
            << QStringLiteral("ab\r\n") << 4;
        QTest::newRow("Backspace at the start does nothing")
            << QStringLiteral("ab") << 0 << 0 << Keys{Key(Qt::Key_Backspace)}
            << QStringLiteral("ab") << 0;
        // From 8, the start of "three", Ctrl+Backspace takes "two " (4 to 8). From 4, Ctrl+Delete
        // takes the same four units forward.
        QTest::newRow("Ctrl+Backspace deletes the word before")
            << kTwoWords << 8 << 8 << Keys{Key(Qt::Key_Backspace, ctrl)}
            << QStringLiteral("one three") << 4;
        QTest::newRow("Ctrl+Delete deletes the word after")
            << kTwoWords << 4 << 4 << Keys{Key(Qt::Key_Delete, ctrl)} << QStringLiteral("one three")
            << 4;
        // Cut removes " two" (3 to 7) and leaves the caret where the selection began.
        QTest::newRow("Ctrl+X cuts") << kTwoWords << 3 << 7 << Keys{Key(Qt::Key_X, ctrl)}
                                     << QStringLiteral("one three") << 3;
        // Backspace takes one code point, the accent before the letter; Delete the whole
        // character.
        const QString accent = QString::fromUtf8("xe\u0301y");
        // The caret at 3 follows the accent at index 2, so "xey" remains with the caret at 2. From
        // 1, Delete takes both index 1 and 2.
        QTest::newRow("Backspace takes the accent alone")
            << accent << 3 << 3 << Keys{Key(Qt::Key_Backspace)} << QStringLiteral("xey") << 2;
        QTest::newRow("Delete takes the letter with its accent")
            << accent << 1 << 1 << Keys{Key(Qt::Key_Delete)} << QStringLiteral("xy") << 1;
        // Insert: typed letters take the place of the characters after the caret, a decomposed
        // letter whole; at the line's end they are added and the line break stays; a second
        // Insert types in between again. Undo gives back what was covered.
        QTest::newRow("Insert, typing over")
            << accent << 0 << 0 << Keys{Key(Qt::Key_Insert), Key(Qt::Key_A), Key(Qt::Key_B)}
            << QStringLiteral("aby") << 2;
        // In the row above, "a" covers "x" and "b" covers "e" with its accent, giving "aby". Here
        // "x" covers "b", while "y" and "z" meet the CR LF, which is not covered, so they go in
        // before it and the caret ends at 4.
        QTest::newRow("Insert, typing over a line's end")
            << QStringLiteral("ab\r\ncd") << 1 << 1
            << Keys{Key(Qt::Key_Insert), Key(Qt::Key_X), Key(Qt::Key_Y), Key(Qt::Key_Z)}
            << QStringLiteral("axyz\r\ncd") << 4;
        // The second Insert switches overwrite off again, so "x" goes in between "a" and "b".
        QTest::newRow("Insert twice, typing in between")
            << QStringLiteral("ab") << 1 << 1
            << Keys{Key(Qt::Key_Insert), Key(Qt::Key_Insert), Key(Qt::Key_X)}
            << QStringLiteral("axb") << 2;
        // With a selection, overwrite typing replaces only "bc": "d" stays and the caret ends at
        // 2.
        QTest::newRow("Insert, typing over a selection")
            << QStringLiteral("abcd") << 1 << 3 << Keys{Key(Qt::Key_Insert), Key(Qt::Key_X)}
            << QStringLiteral("axd") << 2;
    }

    void keysEdit() {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, cursor);
        QFETCH(Keys, keys);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        RichTextPane pane;
        Prepare(pane, text, anchor, cursor);
        Press(pane, keys);
        QCOMPARE(pane.Text(), expected);
        QCOMPARE(pane.CursorPosition(), caret);
        // No row leaves a selection behind.
        QCOMPARE(pane.SelLength(), 0);
        // Undo is only checked when the keys changed the text; a row that changes nothing has no
        // step to undo.
        if (expected != text) {
            // Ctrl+Z must restore the exact starting text, covered characters included, and Ctrl+Y
            // must bring the edit back.
            QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(pane.Text(), text);
            QTest::keyClick(&pane, Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(pane.Text(), expected);
        }
    }

    // Letters typed in a row are one step; the program's text is never a step of its own and
    // stays where it is when the user's steps come and go.
    void undoTakesOnlyTheUsersEdits() {
        RichTextPane pane;
        Prepare(pane, QStringLiteral("x\r\n"), 3, 3);
        // Append adds at the end without moving the caret from 3, so the typing below lands before
        // "list".
        pane.Append(QStringLiteral("list\r\n"));
        // FlushView follows each Append before the text or the undo state is read.
        pane.FlushView();
        // The appended text made no undo step.
        QVERIFY(!PaneParts::Editor(pane).IsUndoAvailable());
        QTest::keyClicks(&pane, QStringLiteral("ab"));
        QCOMPARE(pane.Text(), QStringLiteral("x\r\nablist\r\n"));
        pane.Append(QStringLiteral("more\r\n"));
        pane.FlushView();
        // One Ctrl+Z removes both typed letters, while "list" and the later "more" stay.
        QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(pane.Text(), QStringLiteral("x\r\nlist\r\nmore\r\n"));
        QVERIFY(!PaneParts::Editor(pane).IsUndoAvailable());
        QVERIFY(PaneParts::Editor(pane).IsRedoAvailable());
        // Ctrl+Shift+Z redoes. The caret returns to 5, just after the restored "ab" at 3-4.
        QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(pane.Text(), QStringLiteral("x\r\nablist\r\nmore\r\n"));
        QCOMPARE(pane.CursorPosition(), 5);
        // A new edit drops what could have been redone; SetText drops everything.
        QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
        // Typing after an undo clears the redo history.
        QTest::keyClicks(&pane, QStringLiteral("c"));
        QVERIFY(!PaneParts::Editor(pane).IsRedoAvailable());
        // SetText also drops the undo history, so the Ctrl+Z after it leaves "fresh" alone.
        pane.SetText(QStringLiteral("fresh"));
        QVERIFY(!PaneParts::Editor(pane).IsUndoAvailable());
        QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(pane.Text(), QStringLiteral("fresh"));
    }

    void copyGivesTheExactText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // In tricky: "a" 0, lone CR 1, "b" 2, no-break space 3, "c" 4, CR LF 5-6, "d" 7, lone LF
        // 8, "e" 9, U+2028 10, "f" 11, TAB 12, "g" 13; 14 units in all.
        const QString tricky = QString::fromUtf8("a\rb\u00a0c\r\nd\ne\u2028f\tg");
        QTest::newRow("all of it") << tricky << 0 << int(tricky.size());
        // 4 to 8 is "c\r\nd"; its CR LF must reach the clipboard as is.
        QTest::newRow("over a CR LF") << tricky << 4 << 8;
        QTest::newRow("a lone CR") << tricky << 1 << 2;
    }

    void copyGivesTheExactText() {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        RichTextPane pane;
        Prepare(pane, text, from, to);
        QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
        // The clipboard must hold the selected units exactly, with no line-end or space
        // conversion. Copying must not alter the pane.
        QCOMPARE(QGuiApplication::clipboard()->text(), text.mid(from, to - from));
        QCOMPARE(pane.Text(), text);
    }

    // Pasted text joins the pane with the pane's line ends, over the selection.
    void pasteUsesPaneLineBreaks_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringLiteral("xy") << QStringLiteral("[xy]");
        QTest::newRow("LF") << QStringLiteral("x\ny") << QStringLiteral("[x\r\ny]");
        // A lone CR or LF becomes CR LF, and an existing CR LF stays one break. LF then CR is two
        // breaks, so "x\n\ry" gains two CR LFs.
        QTest::newRow("lone CR") << QStringLiteral("x\ry") << QStringLiteral("[x\r\ny]");
        QTest::newRow("CR LF") << QStringLiteral("x\r\ny\r\n") << QStringLiteral("[x\r\ny\r\n]");
        QTest::newRow("LF CR") << QStringLiteral("x\n\ry") << QStringLiteral("[x\r\n\r\ny]");
    }

    void pasteUsesPaneLineBreaks() {
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        QGuiApplication::clipboard()->setText(clipboard);
        RichTextPane pane;
        // Selects "sel", positions 1 to 4, which the paste replaces.
        Prepare(pane, QStringLiteral("[sel]"), 1, 4);
        QTest::keyClick(&pane, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(pane.Text(), expected);
        // The caret ends right after the pasted text, before the closing bracket.
        QCOMPARE(pane.CursorPosition(), expected.size() - 1);
        QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(pane.Text(), QStringLiteral("[sel]"));
    }

    // A paste of a million units and more is made ready on a thread of its own: the key
    // returns at once and the text arrives at an event turn, over the selection as it was, with
    // the pane's line ends, as one step of undo. A pane that goes before it arrives takes
    // nothing.
    void largePasteArrivesAtATurn() {
        QString clipboard;
        QString expected = QStringLiteral("[");
        // Lines are added until the clipboard passes 1 << 20 (1048576) units by 1000.
        for (int i = 0; clipboard.size() < (1 << 20) + 1000; ++i) {
            const QString line = QStringLiteral("line %1 of a large paste").arg(i);
            // The clipboard gets LF after each line; the expected pane text gets CR LF.
            clipboard += line + u'\n';
            expected += line + QStringLiteral("\r\n");
        }
        expected += u']';
        QGuiApplication::clipboard()->setText(clipboard);
        {
            // This pane is destroyed at the end of the block, before its paste can arrive; the
            // test goes on with a second pane.
            RichTextPane gone;
            QTest::keyClick(&gone, Qt::Key_V, Qt::ControlModifier);
        }
        RichTextPane pane;
        Prepare(pane, QStringLiteral("[sel]"), 1, 4);
        QTest::keyClick(&pane, Qt::Key_V, Qt::ControlModifier);
        // Right after the key the text is still unchanged.
        QCOMPARE(pane.Text(), QStringLiteral("[sel]"));
        // QTRY_COMPARE runs the event loop until the length matches or it times out.
        QTRY_COMPARE(pane.TextLength(), expected.size());
        QCOMPARE(pane.Text(), expected);
        QCOMPARE(pane.CursorPosition(), expected.size() - 1);
        // Each pasted line ends with CR LF, so the count is the number of LFs plus one for the
        // final "]" line.
        QCOMPARE(PaneParts::Editor(pane).Text().LineCount(), expected.count(u'\n') + 1);
        QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(pane.Text(), QStringLiteral("[sel]"));
    }

    // Selecting sets the X primary selection; a middle click pastes it where it clicks.
    void primarySelection() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        // supportsSelection is false where the platform has no primary selection, and the test is
        // skipped there.
        if (!clipboard->supportsSelection()) {
            QSKIP("This platform has no primary selection");
        }
        RichTextPane pane;
        Prepare(pane, QStringLiteral("one two\r\nthree"), 0, 0);
        // Ctrl+Shift+Right from 0 selects "one " (0 to 4).
        QTest::keyClick(&pane, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("one "));
        // 14 is the end of "three": "one two\r\n" takes 0-8 and "three" 9-13.
        QTest::mouseClick(pane.viewport(), Qt::MiddleButton, {}, PointOf(pane, 14));
        QCOMPARE(pane.Text(), QStringLiteral("one two\r\nthreeone "));
        // The ordinary clipboard is not touched.
        QCOMPARE(clipboard->text(), QString());
    }

    void mouseSelects_data() {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("cursor");
        // "one two\r\nthree four\r\nend": words at 0-3, 4-7; second line 9-19.
        QTest::newRow("click") << "click" << 5 << 5;
        QTest::newRow("shift+click") << "shift+click" << 2 << 13;
        // A double click at 5, inside "two", selects 4 to 7. A further click widens this to the
        // line, 0 to 9, its CR LF included.
        QTest::newRow("double click selects the word") << "double" << 4 << 7;
        QTest::newRow("triple click selects the line") << "triple" << 0 << 9;
        QTest::newRow("drag") << "drag" << 1 << 12;
    }

    void mouseSelects() {
        QFETCH(QString, gesture);
        QFETCH(int, anchor);
        QFETCH(int, cursor);
        RichTextPane pane;
        Prepare(pane, QStringLiteral("one two\r\nthree four\r\nend"), 2, 2);
        QWidget* view = pane.viewport();
        if (gesture == QLatin1String("click")) {
            Click(pane, 5);
        } else if (gesture == QLatin1String("shift+click")) {
            Click(pane, 13, Qt::ShiftModifier);
        } else if (gesture == QLatin1String("double")) {
            QTest::mouseDClick(view, Qt::LeftButton, {}, PointOf(pane, 5));
        } else if (gesture == QLatin1String("triple")) {
            // A triple click is a double click followed by a single click at the same point.
            QTest::mouseDClick(view, Qt::LeftButton, {}, PointOf(pane, 5));
            Click(pane, 5);
        } else {
            // The press sets the anchor at 1, the moves pass 6 and then 12, and the release at 12
            // ends the selection there.
            QTest::mousePress(view, Qt::LeftButton, {}, PointOf(pane, 1));
            QTest::mouseMove(view, PointOf(pane, 6));
            QTest::mouseMove(view, PointOf(pane, 12));
            QTest::mouseRelease(view, Qt::LeftButton, {}, PointOf(pane, 12));
        }
        QCOMPARE(pane.SelStart(), std::min(anchor, cursor));
        QCOMPARE(pane.SelLength(), std::abs(cursor - anchor));
        QCOMPARE(pane.CursorPosition(), cursor);
    }

    // Keys the pane needs go to it before the window's shortcuts; Alt with a letter stays the
    // window's, as a button's mnemonic is.
    void shortcutsWithinThePane() {
        QWidget window;
        auto* pane = new RichTextPane(&window);
        // These counters record how often each of the window's actions fires.
        int windowSelectAll = 0;
        int windowAltE = 0;
        // An action's shortcut has window context by default, so it fires only while the window is
        // active; hence the activation and the wait below.
        auto addAction = [&window](const QKeySequence& keys, int& count) {
            auto* action = new QAction(&window);
            action->setShortcut(keys);
            window.addAction(action);
            connect(action, &QAction::triggered, [&count] { ++count; });
        };
        addAction(QKeySequence::SelectAll, windowSelectAll);
        addAction(QKeySequence(Qt::ALT | Qt::Key_E), windowAltE);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pane->SetText(QStringLiteral("text"));
        pane->setFocus();
        // Ctrl+A is the standard select all. The pane must handle it itself: all four letters are
        // selected and the window's action is not triggered.
        QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(pane->SelLength(), 4);
        QCOMPARE(windowSelectAll, 0);
        // Alt+E triggers the window's action, and no "e" is typed into the pane.
        QTest::keyClick(pane, Qt::Key_E, Qt::AltModifier);
        QCOMPARE(windowAltE, 1);
        QCOMPARE(pane->Text(), QStringLiteral("text"));
    }

    void disabledPaneIgnoresTheMouse() {
        RichTextPane pane;
        Prepare(pane, QStringLiteral("one two"), 0, 0);
        // The pane is disabled after Prepare, so the caret is at 0 before the clicks.
        pane.setEnabled(false);
        Click(pane, 5);
        QTest::mouseDClick(pane.viewport(), Qt::LeftButton, {}, PointOf(pane, 5));
        QCOMPARE(pane.CursorPosition(), 0);
        QCOMPARE(pane.SelLength(), 0);
    }

    // What an input method commits is typed at the caret; what it is still composing is not
    // text yet.
    void inputMethodCommits() {
        RichTextPane pane;
        Prepare(pane, QStringLiteral("ab\r\ncd"), 5, 5);
        // This event carries only preedit text, "ne", and no attributes; nothing is committed.
        QInputMethodEvent composing(QStringLiteral("ne"), {});
        QApplication::sendEvent(&pane, &composing);
        QCOMPARE(pane.Text(), QStringLiteral("ab\r\ncd"));
        QInputMethodEvent commit;
        // The commit goes in at 5, and its two characters leave the caret at 7.
        commit.setCommitString(QString::fromUtf8("日本"));
        QApplication::sendEvent(&pane, &commit);
        QCOMPARE(pane.Text(), QString::fromUtf8("ab\r\nc日本d"));
        QCOMPARE(pane.CursorPosition(), 7);
        // The input method sees the caret's line and where in it the caret stands.
        QCOMPARE(pane.inputMethodQuery(Qt::ImSurroundingText).toString(),
                 QString::fromUtf8("c日本d"));
        // The line "c日本d" starts at 4, so caret 7 is at 3 within it.
        QCOMPARE(pane.inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);
        QVERIFY(pane.inputMethodQuery(Qt::ImEnabled).toBool());
        QVERIFY(pane.testAttribute(Qt::WA_InputMethodEnabled));
        const QRect caret = pane.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY(pane.rect().contains(caret.center()));
        // A replacement takes the characters before the caret it names.
        QInputMethodEvent replace;
        // A start of -2 and a length of 2 replace the two units before the caret, "日本", with "X".
        replace.setCommitString(QStringLiteral("X"), -2, 2);
        QApplication::sendEvent(&pane, &replace);
        QCOMPARE(pane.Text(), QStringLiteral("ab\r\ncXd"));
    }

    void contextMenuStates_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("enabled");
        // With no text and no edit made, only paste is enabled, because the clipboard holds
        // "clip".
        QTest::newRow("empty") << "empty" << QStringList{"edit-paste"};
        QTest::newRow("text") << "text" << QStringList{"edit-paste", "select-all"};
        QTest::newRow("selection")
            << "selection"
            << QStringList{"edit-cut", "edit-copy", "edit-paste", "edit-delete", "select-all"};
        // After "x" is typed, undo is enabled; once it is undone, redo takes undo's place.
        QTest::newRow("after an edit")
            << "edited" << QStringList{"edit-undo", "edit-paste", "select-all"};
        QTest::newRow("after an undo")
            << "undone" << QStringList{"edit-redo", "edit-paste", "select-all"};
        QTest::newRow("empty clipboard") << "no clipboard" << QStringList{"select-all"};
        // A disabled pane with a selection keeps only copy and select all enabled.
        QTest::newRow("disabled with a selection")
            << "disabled" << QStringList{"edit-copy", "select-all"};
    }

    void contextMenuStates() {
        QFETCH(QString, state);
        QFETCH(QStringList, enabled);
        RichTextPane pane;
        Prepare(pane, state == QLatin1String("empty") ? QString() : kTwoWords, 0, 0);
        // The clipboard is set for every state after Prepare; the "no clipboard" state clears it
        // again below.
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        if (state == QLatin1String("selection") || state == QLatin1String("disabled")) {
            // Extends the selection from 0 to 3, selecting "one".
            PaneParts::Editor(pane).MoveCursor(3, true);
        } else if (state == QLatin1String("edited") || state == QLatin1String("undone")) {
            QTest::keyClicks(&pane, QStringLiteral("x"));
            if (state == QLatin1String("undone")) {
                PaneParts::Editor(pane).Undo();
            }
        } else if (state == QLatin1String("no clipboard")) {
            QGuiApplication::clipboard()->clear();
        }
        // setEnabled comes last, so the disabled state still has its selection.
        pane.setEnabled(state != QLatin1String("disabled"));
        // The test owns the returned menu, and unique_ptr deletes it.
        std::unique_ptr<QMenu> menu(PaneParts::CreateContextMenu(pane));
        QStringList actual;
        QStringList all;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            all << action->objectName();
            if (action->isEnabled()) {
                actual << action->objectName();
            }
        }
        // The menu lists all seven actions in this order whatever their state; separators are not
        // counted.
        QCOMPARE(all, (QStringList{"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste",
                                   "edit-delete", "select-all"}));
        QCOMPARE(actual, enabled);
    }

    void contextMenuActionsAct() {
        RichTextPane pane;
        Prepare(pane, kTwoWords, 3, 7);
        std::unique_ptr<QMenu> menu(PaneParts::CreateContextMenu(pane));
        // Delete removes the selection " two" (3 to 7).
        menu->findChild<QAction*>(QStringLiteral("edit-delete"))->trigger();
        QCOMPARE(pane.Text(), QStringLiteral("one three"));
        // A fresh menu is built so that its states follow the edit.
        menu.reset(PaneParts::CreateContextMenu(pane));
        QVERIFY(menu->actions().first()->text().contains(QLatin1String("Undo")));
        menu->findChild<QAction*>(QStringLiteral("edit-undo"))->trigger();
        QCOMPARE(pane.Text(), kTwoWords);
        // Select all from the menu covers all 13 units.
        menu->findChild<QAction*>(QStringLiteral("select-all"))->trigger();
        QCOMPARE(pane.SelLength(), kTwoWords.size());
    }

    // A pane nobody sees only keeps the string; its lines are looked at when it is shown.
    void hiddenPaneWaitsUntilShown() {
        RichTextPane pane;
        pane.resize(300, 100);
        pane.Append(QStringLiteral("a\r\nb\r\n"));
        pane.SetSelStart(0);
        // The selection works on the hidden pane's string and covers all 6 units.
        pane.SetSelLength(static_cast<int>(pane.TextLength()));
        QCOMPARE(pane.SelLength(), 6);
        // While hidden, the pane reports one shown line and its scroll bar has nothing to scroll.
        QCOMPARE(PaneParts::ShownLineCount(pane), 1);
        QCOMPARE(pane.verticalScrollBar()->maximum(), 0);
        pane.show();
        // Once shown, there are three lines: "a", "b" and the empty line after the last CR LF.
        QCOMPARE(PaneParts::ShownLineCount(pane), 3);
        QCOMPARE(PaneParts::ShownLine(pane, 1), QStringLiteral("b"));
    }

    // A line of hundreds of thousands of characters is shaped only where it is in sight: keys,
    // clicks and the caret work there as anywhere, and the view follows the caret.
    void longLineInSight() {
        QString line;
        for (int i = 0; line.size() < 400000; ++i) {
            line += QStringLiteral("name_%1.txt ").arg(i);
        }
        RichTextPane pane;
        Prepare(pane, QStringLiteral("first\r\n") + line + QStringLiteral("\r\nlast"), 0, 0);
        const LayoutCache& layouts = PaneParts::Layouts(pane);
        // 7 is the length of "first\r\n", so middle is the long line's midpoint as a text offset.
        const qsizetype middle = 7 + line.size() / 2;
        pane.SetSelStart(static_cast<int>(middle));
        // "abc" followed by Backspace leaves "ab" inserted at middle.
        QTest::keyClicks(&pane, QStringLiteral("abc"));
        QTest::keyClick(&pane, Qt::Key_Backspace);
        // grab() paints the pane, so the layouts for what is in sight are made before they are
        // counted.
        pane.grab();
        QCOMPARE(pane.Text().mid(middle - 2, 6),
                 line.mid(line.size() / 2 - 2, 2) + "ab" + line.mid(line.size() / 2, 2));
        // Fewer than 40 layouts shows the long line was not laid out whole; the count is printed
        // on failure.
        QVERIFY2(layouts.LayoutsMade() < 40, qPrintable(QString::number(layouts.LayoutsMade())));
        // The caret is in sight, and a click on it puts the caret there.
        const QRect caret = PaneParts::CursorRect(pane, middle + 2);
        QVERIFY(pane.viewport()->rect().contains(caret.center()));
        Click(pane, static_cast<int>(middle + 2));
        QCOMPARE(pane.CursorPosition(), middle + 2);
        // Up and Down leave the long line and come back to the same column's neighbourhood.
        QTest::keyClick(&pane, Qt::Key_Down);
        QCOMPARE(PaneParts::Editor(pane).Text().LineOf(pane.CursorPosition()), 2);
        QTest::keyClick(&pane, Qt::Key_Up);
        QCOMPARE(pane.CursorPosition(), middle + 2);
        QTest::keyClick(&pane, Qt::Key_End);
        pane.grab();
        // End reaches the end of the long line: 7 + its length + the 2 inserted units.
        QCOMPARE(pane.CursorPosition(), 7 + line.size() + 2);
        QVERIFY(pane.viewport()->rect().contains(
            PaneParts::CursorRect(pane, pane.CursorPosition()).center()));
        // The count is cumulative, so this bound also covers the new view after End.
        QVERIFY2(layouts.LayoutsMade() < 60, qPrintable(QString::number(layouts.LayoutsMade())));
    }

    // Controls and separators inside a line are drawn as visible symbols, one for one.
    void controlsAreVisible() {
        RichTextPane pane;
        Prepare(pane, QString::fromUtf8("a\u0001b\u2028c\u2029d\u007fe\tf\u00a0g"), 0, 0);
        QCOMPARE(PaneParts::ShownLineCount(pane), 1);
        // Each control becomes exactly one symbol, U+2028 and U+2029 do not split the line, and
        // the TAB and the no-break space stay as they are.
        QCOMPARE(PaneParts::ShownLine(pane, 0),
                 QString::fromUtf8("a\u2401b\u21b5c\u00b6d\u2421e\tf\u00a0g"));
        const auto layout = PaneParts::Layouts(pane).PartAt(0, 0).layout;
        QCOMPARE(layout->lineCount(), 1);
        // One visual line covers every shown unit.
        QCOMPARE(layout->lineAt(0).textLength(), PaneParts::ShownLine(pane, 0).size());
        // The whole line is drawn, and a TAB reaches the next stop 80 pixels on.
        pane.grab();
        // SetText replaces the text, and the layout for "a\tb" is read straight after.
        const auto tabbed = [&] {
            pane.SetText(QStringLiteral("a\tb"));
            return PaneParts::Layouts(pane).PartAt(0, 0).layout;
        }();
        // Position 2 is right after the TAB, so its x is where the TAB ends, 80.
        QCOMPARE(qRound(tabbed->lineAt(0).cursorToX(2)), 80);
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs every test slot.
QTEST_MAIN(TestPaneEditing)
#include "tst_paneediting.moc"
