// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/paneeditor.h"

#include "pane/panecharacters.h"
#include "pane/panewords_p.h"

#include <algorithm>

namespace quillon {
namespace {

// One step by a unit found within a line (a character, a word); over a line break the step is
// the line break itself.
using StepWithinLine = qsizetype (*)(QStringView line, qsizetype column);

// At or past the end of the position's line, the step is PaneText::NextPosition, over the line
// break. Otherwise the position becomes a column in the line, `within` finds the next unit there,
// and the column is turned back into a position. For example, with a line starting at 10, position
// 12 is column 2, and a result of 5 gives 15.
qsizetype StepForward(const PaneText& text, qsizetype position, StepWithinLine within) {
    const qsizetype line = text.LineOf(position);
    if (position >= text.LineEnd(line)) {
        return text.NextPosition(position);
    }
    const qsizetype start = text.LineStart(line);
    return start + within(text.LineText(line), position - start);
}

// This mirrors StepForward: at or before the line's start, PreviousPosition steps back over the
// line break before it. Otherwise `within` works on the column, and the line start is added back.
qsizetype StepBack(const PaneText& text, qsizetype position, StepWithinLine within) {
    const qsizetype line = text.LineOf(position);
    const qsizetype start = text.LineStart(line);
    if (position <= start) {
        return text.PreviousPosition(position);
    }
    return start + within(text.LineText(line), position - start);
}

} // namespace

void PaneEditor::SetText(const QString& text) {
    m_text.SetText(text);
    // The recorded edits hold positions and strings of the old text, so they cannot stay. The
    // listener is not told of this change.
    m_undo.clear();
    m_undoDone = 0;
    m_anchor = 0;
    m_cursor = 0;
}

QString PaneEditor::SelectedText() const {
    return m_text.Mid(SelStart(), SelEnd() - SelStart());
}

void PaneEditor::SetSelection(qsizetype anchor, qsizetype cursor) {
    // An unchanged selection returns early, so the listener hears only of real changes. It is told
    // whether a selection existed before the change.
    if (anchor == m_anchor && cursor == m_cursor) {
        return;
    }
    const bool hadSelection = HasSelection();
    m_anchor = anchor;
    m_cursor = cursor;
    if (m_listener != nullptr) {
        m_listener->SelectionChanged(hadSelection);
    }
}

void PaneEditor::MoveCursor(qsizetype position, bool extend) {
    // The position is first fitted by ValidPosition. When extending, the old anchor stays and only
    // the caret moves.
    const qsizetype at = m_text.ValidPosition(position);
    SetSelection(extend ? m_anchor : at, at);
}

void PaneEditor::PlaceCaret(qsizetype position) {
    // Anchor and caret collapse to the one position given by OutsideLineBreak.
    const qsizetype caret = m_text.OutsideLineBreak(position);
    SetSelection(caret, caret);
}

void PaneEditor::Apply(qsizetype from, qsizetype to, const QString& text,
                       const std::vector<qsizetype>* lineStarts) {
    // The removed text must be read before Replace, because afterwards the range holds the new
    // text. The listener gets both strings.
    const QString removed = m_text.Mid(from, to - from);
    const LineChange lines = m_text.Replace(from, to, text, lineStarts);
    if (m_listener != nullptr) {
        m_listener->TextEdited(from, removed, text, lines);
    }
}

void PaneEditor::Record(Edit edit) {
    // Steps that were undone are dropped here, so a new edit ends any redo.
    m_undo.resize(m_undoDone);
    if (edit.typing && !m_undo.empty()) {
        // Typed right after the last step: what this one covered followed what that one did.
        Edit& last = m_undo.back();
        // A typing step joins the last one only when it starts where the last one's inserted text
        // ends. For example, if the last step inserted "ab" at 5, it ends at 7, and a step at 7
        // joins it. The covered texts follow each other, so appending `removed` lets a single undo
        // restore all that TypeOver replaced.
        if (last.typing && last.position + last.inserted.size() == edit.position) {
            last.removed += edit.removed;
            last.inserted += edit.inserted;
            return;
        }
    }
    m_undo.push_back(std::move(edit));
    m_undoDone = m_undo.size();
}

void PaneEditor::ReplaceRange(qsizetype from, qsizetype to, const QString& text,
                              const std::vector<qsizetype>* lineStarts) {
    // Both ends are moved by OutsideLineBreak, and `to` is never left before `from`.
    from = m_text.OutsideLineBreak(from);
    to = std::max(from, m_text.OutsideLineBreak(to));
    // With nothing removed and nothing inserted, no empty undo step is recorded.
    if (from == to && text.isEmpty()) {
        return;
    }
    // The edit is built before Apply, because Mid must still read the old text.
    Edit edit{from, m_text.Mid(from, to - from), text, false};
    Apply(from, to, text, lineStarts);
    Record(std::move(edit));
    PlaceCaret(from + text.size());
}

void PaneEditor::InsertText(const QString& text) {
    const qsizetype from = SelStart();
    const qsizetype to = SelEnd();
    // Only a short text counts as typing: at most two UTF-16 units, so one letter or one surrogate
    // pair. It must also hold no '\r' and be put at a bare caret. Anything else, including a
    // selection, becomes its own undo step through ReplaceRange.
    const bool typing = text.size() <= 2 && !text.contains(u'\r') && from == m_cursor && from == to;
    if (!typing) {
        ReplaceRange(from, to, text);
        return;
    }
    Apply(from, from, text);
    // The edit is marked as typing, so Record can join it to the typing step just before.
    Record({from, QString(), text, true});
    PlaceCaret(from + text.size());
}

void PaneEditor::TypeOver(const QString& text) {
    const qsizetype from = m_cursor;
    const qsizetype line = m_text.LineOf(from);
    // A selection, a caret at the line's end, or text holding '\r' falls back to InsertText. The
    // typed text then never replaces a line break.
    if (HasSelection() || from >= m_text.LineEnd(line) || text.contains(u'\r')) {
        InsertText(text);
        return;
    }
    // The whole character as the user sees it is replaced, such as a letter with its accents, not
    // a single code unit.
    const qsizetype to = NextCharacter(from);
    Edit edit{from, m_text.Mid(from, to - from), text, true};
    Apply(from, to, text);
    Record(std::move(edit));
    PlaceCaret(from + text.size());
}

void PaneEditor::Undo() {
    if (m_undoDone == 0) {
        return;
    }
    // m_undoDone counts the steps in effect, so the last of them sits at m_undoDone - 1. Undoing
    // puts `removed` back over the span that `inserted` took, and the caret goes after the
    // restored text.
    const Edit& edit = m_undo[--m_undoDone];
    Apply(edit.position, edit.position + edit.inserted.size(), edit.removed);
    PlaceCaret(edit.position + edit.removed.size());
}

void PaneEditor::Redo() {
    if (m_undoDone >= m_undo.size()) {
        return;
    }
    // The first step that can be redone sits at m_undoDone. It is applied again over the span that
    // `removed` covered.
    const Edit& edit = m_undo[m_undoDone++];
    Apply(edit.position, edit.position + edit.removed.size(), edit.inserted);
    PlaceCaret(edit.position + edit.inserted.size());
}

qsizetype PaneEditor::NextCharacter(qsizetype position) const {
    return StepForward(m_text, position, NextCharacterStart);
}

qsizetype PaneEditor::PreviousCharacter(qsizetype position) const {
    return StepBack(m_text, position, PreviousCharacterStart);
}

qsizetype PaneEditor::NextWord(qsizetype position) const {
    return StepForward(m_text, position, NextWordStart);
}

qsizetype PaneEditor::PreviousWord(qsizetype position) const {
    return StepBack(m_text, position, PreviousWordStart);
}

std::pair<qsizetype, qsizetype> PaneEditor::WordAround(qsizetype position) const {
    // The position becomes a column in its own line for WordAt, and both ends are turned back into
    // positions.
    const qsizetype line = m_text.LineOf(position);
    const qsizetype start = m_text.LineStart(line);
    const QStringView text = m_text.LineText(line);
    const auto [first, last] = WordAt(text, position - start);
    return {start + first, start + last};
}

} // namespace quillon
