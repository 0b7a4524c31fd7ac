// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "pane/panetext.h"

#include <QString>

#include <utility>
#include <vector>

namespace quillon {

// The pane's text as the user edits it: the exact text, the selection, the undo history and
// the caret's steps by character and by word. It knows no widget; the widget hears of every
// change through a Listener and keeps the view in step.
//
// The program's own changes (SetText, Append) are never undone; the user's (ReplaceRange,
// InsertText, and what undo and redo do) are.
class PaneEditor {
public:
    class Listener {
    public:
        // [from, from + removed.size()) held `removed` and now holds `inserted`; `lines` says
        // which lines changed.
        virtual void TextEdited(qsizetype from, const QString& removed, const QString& inserted,
                                const LineChange& lines) = 0;
        virtual void SelectionChanged(bool hadSelection) = 0;

    protected:
        ~Listener() = default;
    };

    explicit PaneEditor(Listener* listener = nullptr) : m_listener(listener) {}

    const PaneText& Text() const { return m_text; }

    // Replaces the text, forgets the history and puts the caret at the start; tells nobody.
    void SetText(const QString& text);
    void Append(QStringView piece) { m_text.Append(piece); }

    qsizetype Anchor() const { return m_anchor; }
    // Where the caret stands: the end of the selection that moved last.
    qsizetype Cursor() const { return m_cursor; }
    qsizetype SelStart() const { return std::min(m_anchor, m_cursor); }
    qsizetype SelEnd() const { return std::max(m_anchor, m_cursor); }
    bool HasSelection() const { return m_anchor != m_cursor; }
    QString SelectedText() const;
    void SetSelection(qsizetype anchor, qsizetype cursor);
    // Moves the caret to the nearest position that can hold it; with `extend` the anchor stays.
    void MoveCursor(qsizetype position, bool extend);

    // Replaces [from, to) as one undoable edit and puts the caret after it. lineStarts, when
    // given, are PaneText::LineStartsIn(text), worked out beforehand.
    void ReplaceRange(qsizetype from, qsizetype to, const QString& text,
                      const std::vector<qsizetype>* lineStarts = nullptr);
    // Replaces the selection by `text`, undoably; letters typed in a row are one step.
    void InsertText(const QString& text);
    // Types `text` over the character after the caret, as overwrite mode does: a selection is
    // replaced as by InsertText, and at a line's end the text is inserted, so that typing never
    // takes a line break away. Letters typed over in a row are one step; undo brings back what
    // they covered.
    void TypeOver(const QString& text);
    void DeleteSelection() { ReplaceRange(SelStart(), SelEnd(), QString()); }
    bool IsUndoAvailable() const { return m_undoDone > 0; }
    bool IsRedoAvailable() const { return m_undoDone < m_undo.size(); }
    void Undo();
    void Redo();

    // Where Right and Left go, and what Delete takes: one character as the user sees it (a
    // letter with its accents, an emoji sequence); at a line's end or start, the line break.
    qsizetype NextCharacter(qsizetype position) const;
    qsizetype PreviousCharacter(qsizetype position) const;
    // Where Ctrl+Right and Ctrl+Left go; at a line's end or start, over its line break.
    qsizetype NextWord(qsizetype position) const;
    qsizetype PreviousWord(qsizetype position) const;
    // The word a double click at the position takes: the one it stands in or, at a line's
    // end, the one before it.
    std::pair<qsizetype, qsizetype> WordAround(qsizetype position) const;

private:
    // One edit of the user's: `removed` was at `position` and `inserted` took its place.
    struct Edit {
        qsizetype position = 0;
        QString removed;
        QString inserted;
        // Typing more letters may join this step.
        bool typing = false;
    };

    void Apply(qsizetype from, qsizetype to, const QString& text,
               const std::vector<qsizetype>* lineStarts = nullptr);
    void Record(Edit edit);
    void PlaceCaret(qsizetype position);

    PaneText m_text;
    Listener* m_listener;
    qsizetype m_anchor = 0;
    qsizetype m_cursor = 0;
    std::vector<Edit> m_undo;
    // How many steps of m_undo are in effect; those after it can be redone.
    std::size_t m_undoDone = 0;
};

} // namespace quillon
