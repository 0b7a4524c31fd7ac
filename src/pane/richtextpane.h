#pragma once

#include "pane/panetext.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class QMenu;

namespace quillon {

// A text pane whose storage is the exact text: one string as it was set and appended (CR LF
// line ends, lone CRs and LFs, no-break spaces and U+2028 all kept) and where its lines start.
// It draws only the lines in sight, so a listing of a million lines costs little more than
// the string itself. The user can select, edit, undo, cut, copy and paste as in a text box;
// what the program writes (SetText, Append) is never undone.
class RichTextPane : public QAbstractScrollArea {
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
    // Where the caret stands: the end of the selection the user moved last.
    int CursorPosition() const;
    QString SelectedText() const;

    // Brings every pending append into the view now.
    void FlushView();
    // How many lines the view knows of; pending appends are not among them.
    int ShownLineCount() const;
    qsizetype ShownLength() const { return m_shownLength; }
    // Line `line` as the view draws it: its characters without the line break, controls
    // turned into visible symbols, one for one.
    QString ShownLine(int line) const;
    int FirstVisibleLine() const;
    // How one line is laid out on screen, positions as in ShownLine().
    std::unique_ptr<QTextLayout> LayOutLine(int line) const;
    // Where the caret of a text position is drawn, in viewport coordinates.
    QRect CursorRect(int position) const;
    // The text position nearest to a point of the viewport.
    int PositionAt(const QPoint& point) const;

    // The pane's font as the text is drawn in it, on screen and on paper: letter by letter,
    // without ligatures, and otherwise as wide as font().
    QFont ViewFont() const;

    const PaneText& Model() const { return m_model; }

    bool IsUndoAvailable() const { return m_undoDone > 0; }
    bool IsRedoAvailable() const { return m_undoDone < m_undo.size(); }
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void DeleteSelection();
    void SelectAll();
    // The text box menu: undo, redo, cut, copy, paste, delete, select all.
    QMenu* CreateContextMenu(QWidget* parent = nullptr);

    // A user's edit as the keys make it: replaces the selection by `text`, undoably.
    void InsertText(const QString& text);
    // Replaces [from, to) as one undoable edit of the user's and puts the caret after it.
    void ReplaceRange(qsizetype from, qsizetype to, const QString& text);
    // Moves the caret; with `extend` the anchor stays where it was.
    void MoveCursor(qsizetype position, bool extend);
    void ScrollToShow(qsizetype from, qsizetype to);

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
    bool focusNextPrevChild(bool next) override;

private:
    // One edit of the user's: `removed` was at `position` and `inserted` took its place.
    struct Edit {
        qsizetype position = 0;
        QString removed;
        QString inserted;
        // Typing more letters may join this step.
        bool typing = false;
    };

    enum class Unit { Character, Word, Line };

    void ApplyEdit(qsizetype from, qsizetype to, const QString& text);
    void Record(Edit edit);
    void ForgetHistory();
    void SetSelection(qsizetype anchor, qsizetype cursor);
    void SelectUnitAround(qsizetype anchor, qsizetype position);
    qsizetype ShownEnd() const;
    std::pair<qsizetype, qsizetype> WordAround(qsizetype position) const;
    qsizetype NextWord(qsizetype position) const;
    qsizetype PreviousWord(qsizetype position) const;
    qsizetype LineMove(qsizetype position, qsizetype lines);
    bool HandleKey(QKeyEvent* event);
    bool IsOurShortcut(QKeyEvent* event) const;
    void EnsureCursorVisible();
    void UpdateScrollBars();
    void UpdateMetrics();
    void RestartBlink();
    int VisibleLines() const;
    double LineWidth(qsizetype line) const;
    std::unique_ptr<QTextLayout> BuildLayout(const QString& shown) const;
    // The layout of a line, kept while the line is in sight and its text unchanged.
    const QTextLayout& Layout(qsizetype line) const;
    void TrimLayouts(qsizetype first, qsizetype last) const;
    void PasteFrom(QClipboard::Mode mode, qsizetype at);
    void SetPrimarySelection();
    QString DetachedSelection() const;
    void NotifyCursor();

    struct CachedLayout {
        QString text;
        std::unique_ptr<QTextLayout> layout;
    };

    PaneText m_model;
    mutable std::unordered_map<qsizetype, CachedLayout> m_layouts;
    // How much of the text the view shows; appends past it wait for the next flush.
    qsizetype m_shownLength = 0;
    qsizetype m_shownLines = 1;
    qsizetype m_anchor = 0;
    qsizetype m_cursor = 0;
    // The x the caret keeps over lines moved through by Up and Down.
    int m_preferredX = -1;
    std::vector<Edit> m_undo;
    // How many steps of m_undo are in effect; those after it can be redone.
    std::size_t m_undoDone = 0;
    QString m_preedit;
    int m_lineHeight = 1;
    double m_contentWidth = 0;
    qsizetype m_measuredLongest = -1;
    bool m_caretShown = true;
    QBasicTimer m_blink;
    // Started by the first append after a flush; one flush per interval, however many lines.
    QBasicTimer m_flushTimer;
    // Mouse selection by unit: after a double click words, after a triple click lines.
    Unit m_dragUnit = Unit::Character;
    bool m_dragging = false;
    qsizetype m_dragOrigin = 0;
    QElapsedTimer m_lastDoubleClick;
    QPoint m_lastDoubleClickPoint;
};

} // namespace quillon
