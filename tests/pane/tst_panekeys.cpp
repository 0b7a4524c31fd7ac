// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/panekeys_p.h"

#include <QKeyEvent>
#include <QtTest>

using namespace quillon;

// Tests the pane's key map. Each commands row builds a KeyPress QKeyEvent from its key, modifiers
// and text, then compares what CommandFor returns. Each shortcutsThePaneTakes row builds the same
// kind of event and asks IsPaneShortcut whether the pane claims it before the window's shortcuts
// do. The two metatype declarations let PaneKey and CaretMove values travel through QTest data
// columns. Rows keep keys and modifiers as plain ints, so one column type serves every
// combination.
Q_DECLARE_METATYPE(quillon::PaneKey)
Q_DECLARE_METATYPE(quillon::CaretMove)

// The key map as the pane reads it, with the desktop's standard bindings of Qt's offscreen
// platform.
class TestPaneKeys : public QObject {
    Q_OBJECT

private slots:
    void commands_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<PaneKey>("command");
        QTest::addColumn<CaretMove>("move");
        QTest::addColumn<bool>("extend");
        // Modifiers are kept as ints so they can be combined with | and stored in an int column;
        // the tests turn them back into flags with fromInt.
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        // Adds a caret-movement row: the event carries no text, the command must be Move, and the
        // row states the direction and whether the selection is extended.
        const auto move = [](const char* name, Qt::Key key, int modifiers, CaretMove caret,
                             bool extend) {
            QTest::newRow(name) << int(key) << modifiers << QString() << PaneKey::Move << caret
                                << extend;
        };
        // Adds a row for every other command; move and extend are filled with NextChar and false,
        // which commands compares only when the command is Move.
        const auto edit = [](const char* name, Qt::Key key, int modifiers, PaneKey command,
                             const QString& text = {}) {
            QTest::newRow(name) << int(key) << modifiers << text << command << CaretMove::NextChar
                                << false;
        };
        move("Right", Qt::Key_Right, none, CaretMove::NextChar, false);
        move("Shift+Left", Qt::Key_Left, shift, CaretMove::PreviousChar, true);
        move("Ctrl+Right", Qt::Key_Right, ctrl, CaretMove::NextWord, false);
        move("Ctrl+Shift+Left", Qt::Key_Left, ctrl | shift, CaretMove::PreviousWord, true);
        move("Home", Qt::Key_Home, none, CaretMove::LineStart, false);
        move("Shift+End", Qt::Key_End, shift, CaretMove::LineEnd, true);
        move("Down", Qt::Key_Down, none, CaretMove::NextLine, false);
        move("Shift+PageUp", Qt::Key_PageUp, shift, CaretMove::PreviousPage, true);
        move("Ctrl+Home", Qt::Key_Home, ctrl, CaretMove::Start, false);
        move("Ctrl+Shift+End", Qt::Key_End, ctrl | shift, CaretMove::End, true);
        edit("Ctrl+A", Qt::Key_A, ctrl, PaneKey::SelectAll);
        edit("Ctrl+C", Qt::Key_C, ctrl, PaneKey::Copy);
        edit("Ctrl+X", Qt::Key_X, ctrl, PaneKey::Cut);
        edit("Ctrl+V", Qt::Key_V, ctrl, PaneKey::Paste);
        edit("Ctrl+Z", Qt::Key_Z, ctrl, PaneKey::Undo);
        edit("Ctrl+Shift+Z", Qt::Key_Z, ctrl | shift, PaneKey::Redo);
        edit("Ctrl+Y", Qt::Key_Y, ctrl, PaneKey::Redo);
        edit("Ctrl+Backspace", Qt::Key_Backspace, ctrl, PaneKey::DeleteWordBefore);
        edit("Ctrl+Delete", Qt::Key_Delete, ctrl, PaneKey::DeleteWordAfter);
        edit("Delete", Qt::Key_Delete, none, PaneKey::Delete);
        edit("Backspace", Qt::Key_Backspace, none, PaneKey::Backspace);
        // Shift does not change Backspace, so text typed with Shift held can still be erased
        // without letting go of it.
        edit("Shift+Backspace", Qt::Key_Backspace, shift, PaneKey::Backspace);
        edit("Return", Qt::Key_Return, none, PaneKey::NewLine);
        edit("Shift+Enter", Qt::Key_Enter, shift, PaneKey::NewLine);
        edit("a letter", Qt::Key_A, none, PaneKey::Type, QStringLiteral("a"));
        // Plain Tab carries a tab character yet maps to None, so the pane leaves it for focus
        // movement; only Ctrl+Tab below inserts a TAB.
        edit("Tab moves the focus", Qt::Key_Tab, none, PaneKey::None, QStringLiteral("\t"));
        edit("Shift+Tab moves the focus", Qt::Key_Backtab, shift, PaneKey::None);
        edit("Ctrl+Tab types TAB", Qt::Key_Tab, ctrl, PaneKey::Tab, QStringLiteral("\t"));
        edit("Ctrl+Shift+Tab types nothing", Qt::Key_Backtab, ctrl | shift, PaneKey::None);
        // Ctrl with an unbound letter yields None even though the event carries text, so text
        // alone does not make a key type.
        edit("Ctrl with a letter types nothing", Qt::Key_Q, ctrl, PaneKey::None,
             QStringLiteral("\x11"));
        edit("Escape", Qt::Key_Escape, none, PaneKey::None, QStringLiteral("\x1b"));
        // A function key with no binding and no text yields None and does nothing in the pane.
        edit("F5", Qt::Key_F5, none, PaneKey::None);
    }

    void commands() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(PaneKey, command);
        QFETCH(CaretMove, move);
        QFETCH(bool, extend);
        // The row's text goes into the event, because the letter and Ctrl+Tab rows expect the
        // characters those keys produce.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers::fromInt(modifiers),
                              text);
        const KeyCommand found = CommandFor(event);
        QCOMPARE(found.key, command);
        // move and extend only mean something for Move rows, so other rows skip them.
        if (command == PaneKey::Move) {
            QCOMPARE(found.move, move);
            QCOMPARE(found.extend, extend);
        }
    }

    // Keys the pane needs go to it before the window's shortcuts; Alt with a letter and keys
    // the pane does nothing with stay the window's.
    void shortcutsThePaneTakes_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << QString() << true;
        QTest::newRow("a letter") << int(Qt::Key_E) << int(Qt::NoModifier) << "e" << true;
        // Alt with a letter is left to the window even though it carries text, while Alt+Backspace
        // below is taken by the pane.
        QTest::newRow("Alt+letter") << int(Qt::Key_E) << int(Qt::AltModifier) << "e" << false;
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier) << QString() << true;
        QTest::newRow("Alt+Backspace")
            << int(Qt::Key_Backspace) << int(Qt::AltModifier) << QString() << true;
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "\t" << true;
        // Plain Tab stays the window's while Ctrl+Tab is taken, matching the commands rows where
        // plain Tab maps to None.
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "\t" << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "\x1b" << false;
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << QString() << false;
    }

    void shortcutsThePaneTakes() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers::fromInt(modifiers),
                              text);
        // Built the same way as in commands, so both tests judge the same events.
        QCOMPARE(IsPaneShortcut(event), taken);
    }
};

// QTEST_MAIN builds an application object, unlike the app-less main of the editor and text tests,
// so the platform's standard key bindings the rows rely on are available.
QTEST_MAIN(TestPaneKeys)
#include "tst_panekeys.moc"
