// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "pane/layoutcache.h"
#include "pane/paneeditor.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QString>

#include <memory>

class QMenu;

namespace quillon {

class LargePastes;
struct PreparedPaste;

// The text pane: a text box whose storage is the exact text, as it was set and appended (CR LF
// line ends, lone CRs and LFs, no-break spaces and U+2028 all kept). It draws only the lines in
// sight, so a listing of a million lines costs little more than the text itself. The user can
// select, edit, undo, cut, copy and paste as in any text box; what the program writes (SetText,
// Append) is never undone.
//
// Its parts: the editing model (PaneEditor, over the text in PaneText), the layouts of the lines
// in sight (LayoutCache), the key map (panekeys_p.h), and this widget, which draws, scrolls and
// takes the mouse, the keys and input methods. Its accessible interface and its tests reach the
// parts through PaneParts.
class RichTextPane : public QAbstractScrollArea, private PaneEditor::Listener {
    Q_OBJECT

public:
    explicit RichTextPane(QWidget* parent = nullptr);
    ~RichTextPane() override;

    QString Text() const;
    void SetText(const QString& text);
    // Adds text at the end; the result is the same as SetText(Text() + piece). The view
    // catches up within a moment, or at once with FlushView().
    void Append(QStringView piece);
    // Length of Text() in UTF-16 units, without copying it.
    qsizetype TextLength() const;

    // Positions count UTF-16 units of Text(). Setting SelStart clears the selection.
    int SelStart() const;
    void SetSelStart(int position);
    int SelLength() const;
    void SetSelLength(int length);
    QString SelectedText() const;
    // Where the caret stands: the end of the selection the user moved last.
    int CursorPosition() const;
    // Brings every pending append into the view now.
    void FlushView();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class PaneParts;

    enum class Unit { Character, Word, Line };

    // PaneEditor::Listener
    void TextEdited(qsizetype from, const QString& removed, const QString& inserted,
                    const LineChange& lines) override;
    void SelectionChanged(bool hadSelection) override;

    // The user's edits and commands, each followed by what the view does after them.
    void EditByUser(qsizetype from, qsizetype to, const QString& text);
    void TypeByUser(const QString& text);
    // What a key types: inserted, or over the next character in overwrite mode.
    void TypeKeyByUser(const QString& text);
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void DeleteSelection();
    void SelectAll();
    // The text box menu: undo, redo, cut, copy, paste, delete, select all.
    QMenu* CreateContextMenu(QWidget* parent = nullptr);
    void PasteFrom(QClipboard::Mode mode, qsizetype at);
    void SetPrimarySelection();
    bool HandleKey(QKeyEvent* event);
    void SelectUnitAround(qsizetype origin, qsizetype position);
    // The selection of a drag, to the unit at the point.
    void DragSelectTo(const QPoint& point);
    // A step of the view towards the mouse while it drags outside the pane.
    void AutoScroll();
    void NotifyCursor();

    // The view.
    qsizetype ShownEnd() const;
    qsizetype LineMove(qsizetype position, qsizetype lines);
    void ScrollToShow(qsizetype from, qsizetype to);
    void EnsureCursorVisible();
    void UpdateScrollBars();
    void UpdateMetrics();
    void RestartBlink();
    int VisibleLines() const;
    int FirstVisibleLine() const;
    // Where the caret of a text position is drawn, in viewport coordinates.
    QRect CursorRect(qsizetype position) const;
    // The text position nearest to a point of the viewport.
    qsizetype PositionAt(const QPoint& point) const;
    void PaintLine(QPainter& painter, qsizetype line, double y, const QRect& area);
    int CaretWidth(qsizetype line, qsizetype position) const;

    PaneEditor m_editor{this};
    // Only the view asks for layouts, and asking lays lines out: nothing the view shows changes.
    // A long paste comes back prepared: it goes where the selection was, when the text has not
    // changed since, else in place of the selection as it is now.
    void TakePaste(PreparedPaste paste);

    mutable LayoutCache m_layouts{m_editor.Text()};
    // How much of the text the view shows; appends past it wait for the next flush.
    qsizetype m_shownLength = 0;
    qsizetype m_shownLines = 1;
    // Whether the view stands at the end and keeps there as the text grows, as a log does.
    bool m_followEnd = true;
    // The x the caret keeps over lines moved through by Up and Down.
    int m_preferredX = -1;
    QString m_preedit;
    int m_lineHeight = 1;
    double m_contentWidth = 0;
    qsizetype m_measuredLongest = -1;
    bool m_caretShown = true;
    // Insert toggles it; the caret then shows as a block over the character it replaces.
    bool m_overwrite = false;
    QBasicTimer m_blink;
    // Started by the first append after a flush; one flush per interval, however many lines.
    QBasicTimer m_flushTimer;
    // Mouse selection by unit: after a double click words, after a triple click lines.
    Unit m_dragUnit = Unit::Character;
    bool m_dragging = false;
    qsizetype m_dragOrigin = 0;
    QPoint m_dragPoint;
    QBasicTimer m_autoScroll;
    QElapsedTimer m_lastDoubleClick;
    QPoint m_lastDoubleClickPoint;
    // Where a long paste being prepared goes.
    quint64 m_pasteRevision = 0;
    qsizetype m_pasteFrom = 0;
    qsizetype m_pasteTo = 0;
    std::unique_ptr<LargePastes> m_largePastes;
};

} // namespace quillon
