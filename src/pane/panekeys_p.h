// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QKeyEvent;

namespace quillon {

// What a key does in the pane, as the desktop's key bindings say: the pane's whole key map.
enum class PaneKey {
    None,
    // Caret moves; see KeyCommand::move and ::extend.
    Move,
    SelectAll,
    Copy,
    Cut,
    Paste,
    Undo,
    Redo,
    DeleteWordBefore,
    DeleteWordAfter,
    Delete,
    Backspace,
    NewLine,
    // Insert: typing replaces the character after the caret, or inserts again.
    ToggleOverwrite,
    // A TAB character: Ctrl+Tab, since Tab alone moves the focus on.
    Tab,
    // Types the key's text.
    Type,
};

enum class CaretMove {
    NextChar,
    PreviousChar,
    NextWord,
    PreviousWord,
    LineStart,
    LineEnd,
    NextLine,
    PreviousLine,
    NextPage,
    PreviousPage,
    Start,
    End,
};

struct KeyCommand {
    PaneKey key = PaneKey::None;
    CaretMove move = CaretMove::NextChar;
    // With Shift: the anchor stays and the selection grows.
    bool extend = false;
};

KeyCommand CommandFor(const QKeyEvent& event);

// Whether the pane takes the key before the window's shortcuts do. Alt with a letter stays the
// window's, as a button's mnemonic is.
bool IsPaneShortcut(const QKeyEvent& event);

} // namespace quillon
