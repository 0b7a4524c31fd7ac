// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/panekeys_p.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>
#include <iterator>

namespace quillon {
namespace {

// One row of the caret table: a standard key, the caret move it makes and whether the move grows
// the selection, which is true for each Select key and false for each MoveTo key.
struct KeyMove {
    QKeySequence::StandardKey key;
    CaretMove move;
    bool extend;
};

// CommandFor searches this table before the redo test and the edit table, so a key the desktop
// binds both to a move and to an edit moves the caret.
constexpr KeyMove kKeyMoves[] = {
    {QKeySequence::MoveToNextChar, CaretMove::NextChar, false},
    {QKeySequence::MoveToPreviousChar, CaretMove::PreviousChar, false},
    {QKeySequence::SelectNextChar, CaretMove::NextChar, true},
    {QKeySequence::SelectPreviousChar, CaretMove::PreviousChar, true},
    {QKeySequence::MoveToNextWord, CaretMove::NextWord, false},
    {QKeySequence::MoveToPreviousWord, CaretMove::PreviousWord, false},
    {QKeySequence::SelectNextWord, CaretMove::NextWord, true},
    {QKeySequence::SelectPreviousWord, CaretMove::PreviousWord, true},
    {QKeySequence::MoveToStartOfLine, CaretMove::LineStart, false},
    {QKeySequence::MoveToEndOfLine, CaretMove::LineEnd, false},
    {QKeySequence::SelectStartOfLine, CaretMove::LineStart, true},
    {QKeySequence::SelectEndOfLine, CaretMove::LineEnd, true},
    {QKeySequence::MoveToNextLine, CaretMove::NextLine, false},
    {QKeySequence::MoveToPreviousLine, CaretMove::PreviousLine, false},
    {QKeySequence::SelectNextLine, CaretMove::NextLine, true},
    {QKeySequence::SelectPreviousLine, CaretMove::PreviousLine, true},
    {QKeySequence::MoveToNextPage, CaretMove::NextPage, false},
    {QKeySequence::MoveToPreviousPage, CaretMove::PreviousPage, false},
    {QKeySequence::SelectNextPage, CaretMove::NextPage, true},
    {QKeySequence::SelectPreviousPage, CaretMove::PreviousPage, true},
    {QKeySequence::MoveToStartOfDocument, CaretMove::Start, false},
    {QKeySequence::MoveToEndOfDocument, CaretMove::End, false},
    {QKeySequence::SelectStartOfDocument, CaretMove::Start, true},
    {QKeySequence::SelectEndOfDocument, CaretMove::End, true},
};

// One row of the edit table: a standard key and the pane command it gives.
struct KeyEdit {
    QKeySequence::StandardKey key;
    PaneKey command;
};

// In this order: the first that matches wins.
constexpr KeyEdit kKeyEdits[] = {
    {QKeySequence::SelectAll, PaneKey::SelectAll},
    {QKeySequence::Copy, PaneKey::Copy},
    {QKeySequence::Cut, PaneKey::Cut},
    {QKeySequence::Paste, PaneKey::Paste},
    {QKeySequence::Undo, PaneKey::Undo},
    {QKeySequence::Redo, PaneKey::Redo},
    {QKeySequence::DeleteStartOfWord, PaneKey::DeleteWordBefore},
    {QKeySequence::DeleteEndOfWord, PaneKey::DeleteWordAfter},
    {QKeySequence::Delete, PaneKey::Delete},
    {QKeySequence::InsertParagraphSeparator, PaneKey::NewLine},
    {QKeySequence::InsertLineSeparator, PaneKey::NewLine},
};

// Ctrl+Y and Ctrl+Shift+Z redo wherever the desktop binds redo to the other of the two.
bool IsRedoKey(const QKeyEvent& event) {
    // The combination keeps the modifiers with the key, so Ctrl+Shift+Z compares unequal to Ctrl+Z
    // and to Ctrl+Y.
    const auto combination = event.keyCombination();
    return event.matches(QKeySequence::Redo) ||
           combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

// Text a key types: printable characters, nothing a shortcut would mean. Tab and Shift+Tab
// move the focus on, so that a keyboard user gets past the pane and no key press slips a TAB
// into the listing unasked.
bool IsTyped(const QKeyEvent& event) {
    const QString text = event.text();
    // Ctrl or Meta with text is a shortcut and not typing. Alt passes here; IsPaneShortcut decides
    // about it.
    if (text.isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        return false;
    }
    // Controls such as TAB, CR or ESC fail isPrint and type nothing. Surrogate halves pass, so a
    // character outside the BMP, whose text comes as a pair, still types.
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.isPrint() || c.isSurrogate(); });
}

// Only Ctrl, with the keypad flag ignored: Ctrl+Shift+Tab or Ctrl+Alt+Tab give no TAB.
bool IsTabCharacterKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Tab &&
           (event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// Backspace alone or with Shift. Any other modifier leaves the key to the tables above or to
// nothing.
bool IsBackspace(const QKeyEvent& event) {
    return event.key() == Qt::Key_Backspace &&
           !(event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

} // namespace

// The tests run in a fixed order: moves, redo, the edit table, Backspace, Insert, Ctrl+Tab, then
// typed text, and the first match decides. A key that matches none of them yields a default
// KeyCommand with key None.
KeyCommand CommandFor(const QKeyEvent& event) {
    for (const KeyMove& keyMove : kKeyMoves) {
        if (event.matches(keyMove.key)) {
            return {PaneKey::Move, keyMove.move, keyMove.extend};
        }
    }
    // A key the desktop binds to Undo stays Undo, even when it is one of the extra redo keys.
    if (IsRedoKey(event) && !event.matches(QKeySequence::Undo)) {
        return {PaneKey::Redo};
    }
    for (const KeyEdit& edit : kKeyEdits) {
        if (event.matches(edit.key)) {
            return {edit.command};
        }
    }
    if (IsBackspace(event)) {
        return {PaneKey::Backspace};
    }
    // Insert with no modifier but the keypad flag; any other modifier gives no toggle.
    if (event.key() == Qt::Key_Insert && !(event.modifiers() & ~Qt::KeypadModifier)) {
        return {PaneKey::ToggleOverwrite};
    }
    if (IsTabCharacterKey(event)) {
        return {PaneKey::Tab};
    }
    // Typed text is tested last, so a key that a table claims gives its command even when it also
    // carries text.
    if (IsTyped(event)) {
        return {PaneKey::Type};
    }
    return {};
}

bool IsPaneShortcut(const QKeyEvent& event) {
    // Alt with text goes to the window, whatever CommandFor would make of it.
    if (IsTyped(event) && (event.modifiers() & Qt::AltModifier)) {
        return false;
    }
    // The pane takes Backspace with any modifiers, even one CommandFor maps to None, so no
    // Backspace combination reaches the window's shortcuts.
    return CommandFor(event).key != PaneKey::None || event.key() == Qt::Key_Backspace;
}

} // namespace quillon
