// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The pane's input: what keys, the mouse, the context menu and input methods do to its text.
#include "pane/richtextpane.h"

#include "pane/largepaste_p.h"
#include "pane/panekeys_p.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>
#include <tuple>

namespace quillon {
namespace {

// How much of the caret's line an input method sees on either side of the caret.
constexpr qsizetype kSurroundingText = 1000;
// How often the view moves while the mouse drags outside the pane.
constexpr int kAutoScrollMs = 50;

} // namespace

// ---- edits and commands --------------------------------------------------------------------

void RichTextPane::EditByUser(qsizetype from, qsizetype to, const QString& text) {
    // Any edit forgets m_preferredX, the column kept across vertical moves, so the next Up or Down
    // starts from where the caret now is.
    m_editor.ReplaceRange(from, to, text);
    m_preferredX = -1;
    EnsureCursorVisible();
}

void RichTextPane::TypeByUser(const QString& text) {
    m_editor.InsertText(text);
    m_preferredX = -1;
    EnsureCursorVisible();
}

void RichTextPane::TypeKeyByUser(const QString& text) {
    // Only typed keys take overwrite mode into account. Paste and input methods go through
    // TypeByUser and always insert.
    if (m_overwrite) {
        m_editor.TypeOver(text);
    } else {
        m_editor.InsertText(text);
    }
    m_preferredX = -1;
    EnsureCursorVisible();
}

void RichTextPane::Undo() {
    m_editor.Undo();
    EnsureCursorVisible();
}

void RichTextPane::Redo() {
    m_editor.Redo();
    EnsureCursorVisible();
}

void RichTextPane::DeleteSelection() {
    EditByUser(m_editor.SelStart(), m_editor.SelEnd(), QString());
}

void RichTextPane::SelectAll() {
    // FlushView runs first, so the TextLength taken next covers what the view holds.
    FlushView();
    m_editor.SetSelection(0, TextLength());
}

void RichTextPane::Copy() {
    // The selection is copied out of the text, so a clipboard that keeps it never holds the
    // pane's own storage.
    if (m_editor.HasSelection()) {
        QGuiApplication::clipboard()->setText(SelectedText());
    }
}

void RichTextPane::Cut() {
    // The text is copied before it is deleted, because deleting empties the selection.
    if (m_editor.HasSelection()) {
        Copy();
        DeleteSelection();
    }
}

void RichTextPane::Paste() {
    PasteFrom(QClipboard::Clipboard, -1);
}

void RichTextPane::PasteFrom(QClipboard::Mode mode, qsizetype at) {
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (text.isEmpty()) {
        return;
    }
    // A negative `at` pastes over the selection. Otherwise, as for a middle click, the caret is
    // first moved to the valid position nearest `at`.
    if (at >= 0) {
        const qsizetype position = m_editor.Text().ValidPosition(at);
        m_editor.SetSelection(position, position);
    }
    if (text.size() >= LargePastes::kLarge) {
        // Made ready on a thread of its own: the window keeps answering meanwhile.
        m_pasteRevision = m_editor.Text().Revision();
        m_pasteFrom = m_editor.SelStart();
        m_pasteTo = m_editor.SelEnd();
        m_largePastes->Prepare(text);
        return;
    }
    TypeByUser(WithPaneLineBreaks(text));
}

void RichTextPane::SetPrimarySelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only platforms with a selection clipboard get the primary selection, and only while
    // something is selected.
    if (m_editor.HasSelection() && clipboard->supportsSelection()) {
        clipboard->setText(SelectedText(), QClipboard::Selection);
    }
}

void RichTextPane::SelectUnitAround(qsizetype origin, qsizetype position) {
    const PaneText& text = m_editor.Text();
    // For character units, the origin and the position stay bare points. For word or line units,
    // each point grows to the unit around it.
    qsizetype originStart = origin;
    qsizetype originEnd = origin;
    qsizetype start = position;
    qsizetype end = position;
    if (m_dragUnit == Unit::Word) {
        std::tie(originStart, originEnd) = m_editor.WordAround(origin);
        std::tie(start, end) = m_editor.WordAround(position);
    } else if (m_dragUnit == Unit::Line) {
        // A line with its line break, so that copying whole lines keeps them lines.
        const qsizetype originLine = text.LineOf(origin);
        const qsizetype line = text.LineOf(position);
        originStart = text.LineStart(originLine);
        originEnd = text.LineBreakEnd(originLine);
        start = text.LineStart(line);
        end = text.LineBreakEnd(line);
    }
    // Dragging backwards anchors at the end of the origin's unit and reaches the start of the
    // position's unit. Dragging forwards anchors at the origin's start and reaches the end of the
    // position's unit. Either way the first unit stays selected whole.
    if (position < origin) {
        m_editor.SetSelection(originEnd, start);
    } else {
        m_editor.SetSelection(originStart, end);
    }
}

// ---- keys ----------------------------------------------------------------------------------

bool RichTextPane::event(QEvent* event) {
    // Pane shortcuts are accepted at ShortcutOverride, so the key reaches keyPressEvent instead of
    // a window shortcut. This happens only while the pane is enabled.
    if (event->type() == QEvent::ShortcutOverride && isEnabled()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsPaneShortcut(*key)) {
            key->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool RichTextPane::HandleKey(QKeyEvent* event) {
    // The caret and selection are read once, before any change, and every case below works from
    // these values.
    const KeyCommand command = CommandFor(*event);
    const PaneText& text = m_editor.Text();
    const qsizetype cursor = m_editor.Cursor();
    const bool selection = m_editor.HasSelection();
    const qsizetype selStart = m_editor.SelStart();
    const qsizetype selEnd = m_editor.SelEnd();
    switch (command.key) {
    case PaneKey::None:
        // A key that maps to no pane command returns false, so keyPressEvent hands it to the base
        // class.
        return false;
    case PaneKey::Move: {
        const qsizetype line = text.LineOf(cursor);
        qsizetype target = cursor;
        // Only vertical moves keep m_preferredX, so that after passing short lines the caret
        // returns to its earlier column.
        const bool vertical =
            command.move == CaretMove::NextLine || command.move == CaretMove::PreviousLine ||
            command.move == CaretMove::NextPage || command.move == CaretMove::PreviousPage;
        if (!vertical) {
            m_preferredX = -1;
        }
        switch (command.move) {
        case CaretMove::NextChar:
            // With a selection and no extending, Right collapses to the selection's end instead of
            // stepping, and Left below collapses to its start.
            target = selection && !command.extend ? selEnd : m_editor.NextCharacter(cursor);
            break;
        case CaretMove::PreviousChar:
            target = selection && !command.extend ? selStart : m_editor.PreviousCharacter(cursor);
            break;
        case CaretMove::NextWord:
            target = m_editor.NextWord(cursor);
            break;
        case CaretMove::PreviousWord:
            target = m_editor.PreviousWord(cursor);
            break;
        case CaretMove::LineStart:
            target = text.LineStart(line);
            break;
        case CaretMove::LineEnd:
            target = text.LineEnd(line);
            break;
        case CaretMove::NextLine:
            target = LineMove(cursor, 1);
            break;
        case CaretMove::PreviousLine:
            target = LineMove(cursor, -1);
            break;
        case CaretMove::NextPage:
        case CaretMove::PreviousPage: {
            // The caret and the scroll bar move by the same number of lines, so the caret keeps
            // its place on screen.
            const int page = command.move == CaretMove::NextPage ? VisibleLines() : -VisibleLines();
            target = LineMove(cursor, page);
            verticalScrollBar()->setValue(verticalScrollBar()->value() + page);
            break;
        }
        case CaretMove::Start:
            target = 0;
            break;
        case CaretMove::End:
            target = ShownEnd();
            break;
        }
        // Every target is capped at ShownEnd, so the caret never goes past what the view shows.
        m_editor.MoveCursor(std::min(target, ShownEnd()), command.extend);
        EnsureCursorVisible();
        if (command.extend) {
            SetPrimarySelection();
        }
        return true;
    }
    case PaneKey::SelectAll:
        SelectAll();
        SetPrimarySelection();
        return true;
    case PaneKey::Copy:
        Copy();
        return true;
    case PaneKey::Cut:
        Cut();
        return true;
    case PaneKey::Paste:
        Paste();
        return true;
    case PaneKey::Undo:
        Undo();
        return true;
    case PaneKey::Redo:
        Redo();
        return true;
    case PaneKey::DeleteWordBefore:
        // With a selection, Ctrl+Backspace and Ctrl+Delete take the selection. Otherwise they take
        // the span from the caret to the next word boundary in their direction.
        EditByUser(selection ? selStart : m_editor.PreviousWord(cursor),
                   selection ? selEnd : cursor, QString());
        return true;
    case PaneKey::DeleteWordAfter:
        EditByUser(selection ? selStart : cursor, selection ? selEnd : m_editor.NextWord(cursor),
                   QString());
        return true;
    case PaneKey::Delete:
        EditByUser(selection ? selStart : cursor,
                   selection ? selEnd : m_editor.NextCharacter(cursor), QString());
        return true;
    // One code point, not the whole character: Backspace after a combining accent takes the
    // accent and leaves the letter, so that a wrong accent is put right with one key.
    case PaneKey::Backspace:
        EditByUser(selection ? selStart : text.PreviousPosition(cursor),
                   selection ? selEnd : cursor, QString());
        return true;
    case PaneKey::NewLine:
        // "\r\n" holds a '\r', so InsertText never counts it as typing, and each new line is an
        // undo step of its own.
        TypeByUser(QStringLiteral("\r\n"));
        return true;
    case PaneKey::Tab:
        TypeByUser(QStringLiteral("\t"));
        return true;
    case PaneKey::ToggleOverwrite:
        m_overwrite = !m_overwrite;
        // RestartBlink is called right after the mode switches.
        RestartBlink();
        return true;
    case PaneKey::Type:
        // Typed keys use event->text(), which may hold two units for a letter outside the BMP.
        TypeKeyByUser(event->text());
        return true;
    }
    return false;
}

void RichTextPane::keyPressEvent(QKeyEvent* event) {
    // Keys act on the text as the user sees it; appends still waiting stay behind the edit.
    if (HandleKey(event)) {
        event->accept();
        return;
    }
    // Only keys HandleKey did not take reach the base class.
    QAbstractScrollArea::keyPressEvent(event);
}

// ---- mouse ---------------------------------------------------------------------------------

void RichTextPane::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const qsizetype position = PositionAt(point);
    // A middle click pastes the selection clipboard at the clicked position, not at the caret. On
    // platforms without one it does nothing, and the release is swallowed either way.
    if (event->button() == Qt::MiddleButton) {
        if (QGuiApplication::clipboard()->supportsSelection()) {
            PasteFrom(QClipboard::Selection, position);
        }
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_preferredX = -1;
    const QStyleHints* hints = QGuiApplication::styleHints();
    // A press counts as a third click only if it comes within the double-click interval after a
    // double click and within the drag distance of where that double click was.
    const bool tripleClick =
        m_lastDoubleClick.isValid() &&
        m_lastDoubleClick.elapsed() < hints->mouseDoubleClickInterval() &&
        (point - m_lastDoubleClickPoint).manhattanLength() < hints->startDragDistance();
    // The timer is reset at once, so a fourth click does not count as another third click.
    m_lastDoubleClick.invalidate();
    m_dragging = true;
    if (tripleClick) {
        m_dragUnit = Unit::Line;
        m_dragOrigin = position;
        SelectUnitAround(position, position);
    } else if (event->modifiers() & Qt::ShiftModifier) {
        m_dragUnit = Unit::Character;
        m_editor.MoveCursor(position, true);
    } else {
        m_dragUnit = Unit::Character;
        m_dragOrigin = position;
        m_editor.MoveCursor(position, false);
    }
    event->accept();
}

void RichTextPane::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    const qsizetype position = PositionAt(point);
    // The drag now goes by words. The timer started below lets mousePressEvent spot a third click.
    m_dragUnit = Unit::Word;
    m_dragOrigin = position;
    m_dragging = true;
    SelectUnitAround(position, position);
    m_lastDoubleClick.start();
    m_lastDoubleClickPoint = point;
    event->accept();
}

void RichTextPane::mouseMoveEvent(QMouseEvent* event) {
    // Moves without a left-button drag that began in this pane go to the base class.
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    m_dragPoint = event->position().toPoint();
    // While the mouse is inside the view, auto-scrolling stops and the selection follows the mouse
    // directly.
    if (viewport()->rect().contains(m_dragPoint)) {
        m_autoScroll.stop();
        DragSelectTo(m_dragPoint);
        EnsureCursorVisible();
    } else if (!m_autoScroll.isActive()) {
        // Outside the pane the view moves towards the mouse, also while it holds still.
        m_autoScroll.start(kAutoScrollMs, this);
        // The first step runs at once, without waiting for the timer's first tick.
        AutoScroll();
    }
    event->accept();
}

void RichTextPane::DragSelectTo(const QPoint& point) {
    const qsizetype position = PositionAt(point);
    if (m_dragUnit == Unit::Character) {
        m_editor.MoveCursor(position, true);
    } else {
        SelectUnitAround(m_dragOrigin, position);
    }
}

void RichTextPane::AutoScroll() {
    // A timer tick after the drag has ended only stops the timer.
    if (!m_dragging) {
        m_autoScroll.stop();
        return;
    }
    // The farther out the mouse, the faster the view moves: a line per step and one more for
    // every line's height beyond the edge; sideways as far as the mouse is out.
    const QRect room = viewport()->rect();
    const QPoint point = m_dragPoint;
    QScrollBar* vertical = verticalScrollBar();
    if (point.y() < room.top()) {
        vertical->setValue(vertical->value() - 1 - (room.top() - point.y()) / m_lineHeight);
    } else if (point.y() > room.bottom()) {
        vertical->setValue(vertical->value() + 1 + (point.y() - room.bottom()) / m_lineHeight);
    }
    QScrollBar* horizontal = horizontalScrollBar();
    if (point.x() < room.left()) {
        // Left of the view, point.x() is negative, so it is added to the single step. For example,
        // a single step of 20 and x = -30 move the view 50 to the left.
        horizontal->setValue(horizontal->value() - horizontal->singleStep() + point.x());
    } else if (point.x() > room.right()) {
        horizontal->setValue(horizontal->value() + horizontal->singleStep() + point.x() -
                             room.right());
    }
    // The selection reaches the edge of what is in sight, nearest to the mouse.
    const int middle = m_lineHeight / 2;
    // The y is held half a line inside the view, so PositionAt lands on a line in sight. The max
    // keeps the range valid when the view is less than a line high.
    DragSelectTo(QPoint(std::clamp(point.x(), room.left(), room.right()),
                        std::clamp(point.y(), room.top() + middle,
                                   std::max(room.top() + middle, room.bottom() - middle))));
}

void RichTextPane::mouseReleaseEvent(QMouseEvent* event) {
    // Ending a left drag stops auto-scrolling and hands the final selection to the primary
    // selection.
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        m_autoScroll.stop();
        SetPrimarySelection();
        event->accept();
        return;
    }
    if (event->button() == Qt::MiddleButton) {
        // The press pasted already.
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

// ---- menu and input methods ----------------------------------------------------------------

QMenu* RichTextPane::CreateContextMenu(QWidget* parent) {
    // The menu is parented to `parent`, and the caller decides when it goes away.
    auto* menu = new QMenu(parent);
    const bool selection = m_editor.HasSelection();
    const bool editable = isEnabled();
    // The texts and translations of Qt's own text boxes.
    auto add = [&](const char* objectName, const char* text, QKeySequence::StandardKey key,
                   bool enabled, void (RichTextPane::*slot)()) {
        // The "QWidgetTextControl" context makes Qt's existing translations of these labels apply.
        QString label = QCoreApplication::translate("QWidgetTextControl", text);
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        // A key with no shortcut, such as UnknownKey for Delete, gives an empty string, and its
        // label gets no tab.
        if (!shortcut.isEmpty()) {
            label += QLatin1Char('\t') + shortcut;
        }
        QAction* action = menu->addAction(label, this, slot);
        action->setObjectName(QLatin1String(objectName));
        action->setEnabled(enabled);
    };
    add("edit-undo", "&Undo", QKeySequence::Undo, editable && m_editor.IsUndoAvailable(),
        &RichTextPane::Undo);
    add("edit-redo", "&Redo", QKeySequence::Redo, editable && m_editor.IsRedoAvailable(),
        &RichTextPane::Redo);
    menu->addSeparator();
    add("edit-cut", "Cu&t", QKeySequence::Cut, editable && selection, &RichTextPane::Cut);
    // Copy depends only on a selection, so it stays available in a disabled pane.
    add("edit-copy", "&Copy", QKeySequence::Copy, selection, &RichTextPane::Copy);
    add("edit-paste", "&Paste", QKeySequence::Paste,
        editable && !QGuiApplication::clipboard()->text().isEmpty(), &RichTextPane::Paste);
    add("edit-delete", "Delete", QKeySequence::UnknownKey, editable && selection,
        &RichTextPane::DeleteSelection);
    menu->addSeparator();
    add("select-all", "Select All", QKeySequence::SelectAll, TextLength() > 0,
        &RichTextPane::SelectAll);
    return menu;
}

void RichTextPane::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateContextMenu(this);
    // popup does not block, and WA_DeleteOnClose frees the menu once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void RichTextPane::inputMethodEvent(QInputMethodEvent* event) {
    // The text changes only when the input method commits a string or replaces some text. A
    // preedit alone only changes what is drawn.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        const qsizetype selStart = m_editor.SelStart();
        const qsizetype selEnd = m_editor.SelEnd();
        qsizetype from = selStart;
        qsizetype to = selEnd;
        if (event->replacementLength() > 0) {
            // replacementStart counts from the caret and is clamped to [0, ShownEnd]. For example,
            // with the caret at 10, a start of -2 and a length of 2 replace [8, 10).
            from =
                std::clamp<qsizetype>(m_editor.Cursor() + event->replacementStart(), 0, ShownEnd());
            to = std::min(from + event->replacementLength(), ShownEnd());
        }
        const QString text = WithPaneLineBreaks(event->commitString());
        // When the range is exactly the selection, the commit goes through TypeByUser, so
        // committed letters can join the typing step like keys do.
        if (from == selStart && to == selEnd) {
            TypeByUser(text);
        } else {
            EditByUser(from, to, text);
        }
    }
    // The preedit string is only kept for drawing and never enters the text, until a commit puts
    // it there.
    m_preedit = event->preeditString();
    viewport()->update();
    event->accept();
}

QVariant RichTextPane::inputMethodQuery(Qt::InputMethodQuery query) const {
    const PaneText& text = m_editor.Text();
    const qsizetype cursor = m_editor.Cursor();
    // The caret's line, not the whole text: an input method needs the words nearby. Of a very
    // long line only the stretch around the caret, which is asked for after every key.
    const qsizetype line = text.LineOf(cursor);
    // The stretch starts at most kSurroundingText units before the caret, but not before its
    // line's start. A start on a low surrogate moves one unit on, so the stretch does not begin
    // with half a pair.
    qsizetype start = std::max(text.LineStart(line), cursor - kSurroundingText);
    if (text.At(start).isLowSurrogate()) {
        ++start;
    }
    const qsizetype end = std::min(text.LineEnd(line), cursor + kSurroundingText);
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return CursorRect(cursor).translated(viewport()->pos());
    case Qt::ImFont:
        return LetterByLetter(font());
    case Qt::ImCursorPosition:
        // Positions are given relative to `start`, because the surrounding text begins there.
        return static_cast<int>(cursor - start);
    case Qt::ImAnchorPosition:
        // The anchor may lie outside the stretch, so it is clamped into [0, end - start].
        return static_cast<int>(std::clamp<qsizetype>(m_editor.Anchor() - start, 0, end - start));
    case Qt::ImSurroundingText:
        return text.Mid(start, end - start);
    case Qt::ImCurrentSelection:
        return SelectedText();
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImAbsolutePosition:
        // This position is reported by CursorPosition, not relative to the stretch above.
        return CursorPosition();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

} // namespace quillon
