#include "pane/richtextpane.h"

#include "pane/paneaccessible.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <tuple>
#include <utility>

namespace quillon {
namespace {

// Long enough that a run of thousands of appends costs a handful of view updates, short
// enough that the pane visibly grows while a listing runs.
constexpr int kFlushIntervalMs = 60;
// Room between the frame and the text, as a text box leaves it.
constexpr int kMargin = 4;
// A tab stop every 80 pixels, where a plain text box sets them.
constexpr double kTabStop = 80;
// No line is wider than this when it is laid out unwrapped.
constexpr double kUnwrappedWidth = 1e7;

// What the view draws for one character of a line. Controls would be drawn as nothing or
// break the line inside the layout (U+2028, U+2029); each becomes a visible symbol instead,
// one unit for one, so positions in the line stay those of the text.
char16_t ShownChar(char16_t c) {
    if (c < 0x20 && c != u'\t') {
        return static_cast<char16_t>(0x2400 + c);
    }
    switch (c) {
    case 0x7F:
        return 0x2421;
    case 0x2028:
        return 0x21B5;
    case 0x2029:
        return 0x00B6;
    default:
        return c;
    }
}

enum class CharClass { Space, Word, Other };

CharClass ClassOf(QChar c) {
    if (c.isSpace()) {
        return CharClass::Space;
    }
    if (c.isLetterOrNumber() || c.isMark() || c.isSurrogate() || c == u'_') {
        return CharClass::Word;
    }
    return CharClass::Other;
}

enum class Move {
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

struct KeyMove {
    QKeySequence::StandardKey key;
    Move move;
    bool extend;
};

constexpr KeyMove kKeyMoves[] = {
    {QKeySequence::MoveToNextChar, Move::NextChar, false},
    {QKeySequence::MoveToPreviousChar, Move::PreviousChar, false},
    {QKeySequence::SelectNextChar, Move::NextChar, true},
    {QKeySequence::SelectPreviousChar, Move::PreviousChar, true},
    {QKeySequence::MoveToNextWord, Move::NextWord, false},
    {QKeySequence::MoveToPreviousWord, Move::PreviousWord, false},
    {QKeySequence::SelectNextWord, Move::NextWord, true},
    {QKeySequence::SelectPreviousWord, Move::PreviousWord, true},
    {QKeySequence::MoveToStartOfLine, Move::LineStart, false},
    {QKeySequence::MoveToEndOfLine, Move::LineEnd, false},
    {QKeySequence::SelectStartOfLine, Move::LineStart, true},
    {QKeySequence::SelectEndOfLine, Move::LineEnd, true},
    {QKeySequence::MoveToNextLine, Move::NextLine, false},
    {QKeySequence::MoveToPreviousLine, Move::PreviousLine, false},
    {QKeySequence::SelectNextLine, Move::NextLine, true},
    {QKeySequence::SelectPreviousLine, Move::PreviousLine, true},
    {QKeySequence::MoveToNextPage, Move::NextPage, false},
    {QKeySequence::MoveToPreviousPage, Move::PreviousPage, false},
    {QKeySequence::SelectNextPage, Move::NextPage, true},
    {QKeySequence::SelectPreviousPage, Move::PreviousPage, true},
    {QKeySequence::MoveToStartOfDocument, Move::Start, false},
    {QKeySequence::MoveToEndOfDocument, Move::End, false},
    {QKeySequence::SelectStartOfDocument, Move::Start, true},
    {QKeySequence::SelectEndOfDocument, Move::End, true},
};

constexpr QKeySequence::StandardKey kEditKeys[] = {
    QKeySequence::SelectAll,
    QKeySequence::Copy,
    QKeySequence::Cut,
    QKeySequence::Paste,
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::Delete,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::InsertParagraphSeparator,
    QKeySequence::InsertLineSeparator,
};

bool IsRedoKey(const QKeyEvent* event) {
    const auto combination = event->keyCombination();
    return event->matches(QKeySequence::Redo) ||
           combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

// Text a key types: printable characters and TAB, nothing a shortcut would mean.
bool IsTyped(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        return false;
    }
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c == u'\t' || c.isPrint() || c.isSurrogate(); });
}

} // namespace

RichTextPane::RichTextPane(QWidget* parent) : QAbstractScrollArea(parent) {
    InstallPaneAccessibility();
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(1);
    UpdateMetrics();
}

RichTextPane::~RichTextPane() = default;

QFont RichTextPane::ViewFont() const {
    // A listing is data: "fi" in a name must stay two letters that a search finds, not turn
    // into one ligature glyph. Qt leaves ligatures out of Latin text whenever a letter spacing
    // is set, and a spacing of 100 percent keeps every advance and the kerning as they were, so
    // lines break where they did. Dropping all shaping instead would also drop the kerning and
    // move line breaks; scripts that need shaping to be legible keep it either way.
    QFont unshaped = font();
    if (unshaped.letterSpacing() == 0) {
        unshaped.setLetterSpacing(QFont::PercentageSpacing, 100);
    }
    return unshaped;
}

// ---- the text ------------------------------------------------------------------------------

QString RichTextPane::Text() const {
    return m_model.Text();
}

qsizetype RichTextPane::TextLength() const {
    return m_model.Length();
}

void RichTextPane::SetText(const QString& text) {
    const QString old = PaneAnnouncementsWanted() ? m_model.Text() : QString();
    m_model.SetText(text);
    m_flushTimer.stop();
    ForgetHistory();
    m_anchor = 0;
    m_cursor = 0;
    m_preferredX = -1;
    m_contentWidth = 0;
    m_measuredLongest = -1;
    if (!isVisible()) {
        // A pane nobody sees (the scratch copy) never looks at its lines.
        m_shownLength = 0;
        m_shownLines = 1;
        return;
    }
    m_shownLength = m_model.Length();
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    if (PaneAnnouncementsWanted()) {
        QAccessibleTextUpdateEvent update(this, 0, old, text);
        Announce(update);
    }
    NotifyCursor();
}

void RichTextPane::Append(QStringView piece) {
    if (piece.isEmpty()) {
        return;
    }
    m_model.Append(piece);
    if (isVisible() && !m_flushTimer.isActive()) {
        m_flushTimer.start(kFlushIntervalMs, this);
    }
}

void RichTextPane::FlushView() {
    m_flushTimer.stop();
    if (!isVisible() || m_shownLength == m_model.Length()) {
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    const bool followEnd = bar->value() >= bar->maximum();
    const qsizetype from = m_shownLength;
    m_shownLength = m_model.Length();
    UpdateScrollBars();
    if (followEnd) {
        bar->setValue(bar->maximum());
    }
    viewport()->update();
    if (PaneAnnouncementsWanted() && from < m_shownLength) {
        // One event for everything that came in since the last flush, however many lines.
        QAccessibleTextInsertEvent inserted(this, static_cast<int>(from),
                                            m_model.Mid(from, m_shownLength - from));
        Announce(inserted);
    }
}

void RichTextPane::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // Whatever came in or was edited while nobody saw the pane is shown now.
    m_shownLength = m_model.Length();
    UpdateScrollBars();
}

int RichTextPane::ShownLineCount() const {
    return static_cast<int>(m_shownLines);
}

QString RichTextPane::ShownLine(int line) const {
    QString shown = m_model.LineText(line).toString();
    for (QChar& c : shown) {
        c = QChar(ShownChar(c.unicode()));
    }
    return shown;
}

qsizetype RichTextPane::ShownEnd() const {
    return m_model.ValidPosition(std::min(m_shownLength, m_model.Length()));
}

// ---- selection -----------------------------------------------------------------------------

int RichTextPane::SelStart() const {
    return static_cast<int>(std::min(m_anchor, m_cursor));
}

int RichTextPane::SelLength() const {
    return static_cast<int>(std::abs(m_cursor - m_anchor));
}

int RichTextPane::CursorPosition() const {
    return static_cast<int>(m_cursor);
}

QString RichTextPane::SelectedText() const {
    return m_model.Mid(SelStart(), SelLength());
}

// The program's positions are taken as given, a half of a surrogate pair included; only a
// position between a CR and its LF, where no caret can stand, moves after the LF.
void RichTextPane::SetSelStart(int position) {
    FlushView();
    const qsizetype at = m_model.OutsideLineBreak(position);
    SetSelection(at, at);
}

void RichTextPane::SetSelLength(int length) {
    FlushView();
    const qsizetype start = SelStart();
    const qsizetype end = m_model.OutsideLineBreak(start + std::max(length, 0));
    SetSelection(start, end);
}

void RichTextPane::SelectAll() {
    FlushView();
    SetSelection(0, m_model.Length());
}

void RichTextPane::MoveCursor(qsizetype position, bool extend) {
    const qsizetype at = m_model.ValidPosition(position);
    SetSelection(extend ? m_anchor : at, at);
}

void RichTextPane::SetSelection(qsizetype anchor, qsizetype cursor) {
    if (anchor == m_anchor && cursor == m_cursor) {
        return;
    }
    const bool hadSelection = m_anchor != m_cursor;
    m_anchor = anchor;
    m_cursor = cursor;
    if (isVisible()) {
        if (hadSelection || anchor != cursor) {
            viewport()->update();
        }
        RestartBlink();
    }
    NotifyCursor();
}

void RichTextPane::NotifyCursor() {
    if (!PaneAnnouncementsWanted() || !isVisible()) {
        return;
    }
    QAccessibleTextCursorEvent moved(this, static_cast<int>(m_cursor));
    Announce(moved);
    QAccessibleTextSelectionEvent selected(this, SelStart(), SelStart() + SelLength());
    Announce(selected);
}

void RichTextPane::SetPrimarySelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (m_anchor != m_cursor && clipboard->supportsSelection()) {
        clipboard->setText(DetachedSelection(), QClipboard::Selection);
    }
}

// The run of characters of one class (word, blanks, other) that a double click at the position
// selects, within its line.
std::pair<qsizetype, qsizetype> RichTextPane::WordAround(qsizetype position) const {
    const qsizetype line = m_model.LineOf(position);
    const qsizetype lineStart = m_model.LineStart(line);
    const QStringView text = m_model.LineText(line);
    if (text.isEmpty()) {
        return {lineStart, lineStart};
    }
    const qsizetype column = std::min(position - lineStart, text.size());
    const CharClass kind = ClassOf(text.at(std::min(column, text.size() - 1)));
    qsizetype start = column;
    while (start > 0 && ClassOf(text.at(start - 1)) == kind) {
        --start;
    }
    qsizetype end = column;
    while (end < text.size() && ClassOf(text.at(end)) == kind) {
        ++end;
    }
    return {lineStart + start, lineStart + end};
}

qsizetype RichTextPane::NextWord(qsizetype position) const {
    const qsizetype line = m_model.LineOf(position);
    const qsizetype lineStart = m_model.LineStart(line);
    if (position >= m_model.LineEnd(line)) {
        return m_model.NextPosition(position);
    }
    const QTextLayout& layout = Layout(line);
    return lineStart + layout.nextCursorPosition(static_cast<int>(position - lineStart),
                                                 QTextLayout::SkipWords);
}

qsizetype RichTextPane::PreviousWord(qsizetype position) const {
    const qsizetype line = m_model.LineOf(position);
    const qsizetype lineStart = m_model.LineStart(line);
    if (position <= lineStart) {
        return m_model.PreviousPosition(position);
    }
    const QTextLayout& layout = Layout(line);
    return lineStart + layout.previousCursorPosition(static_cast<int>(position - lineStart),
                                                     QTextLayout::SkipWords);
}

void RichTextPane::SelectUnitAround(qsizetype origin, qsizetype position) {
    qsizetype originStart = origin;
    qsizetype originEnd = origin;
    qsizetype start = position;
    qsizetype end = position;
    if (m_dragUnit == Unit::Word) {
        std::tie(originStart, originEnd) = WordAround(origin);
        std::tie(start, end) = WordAround(position);
    } else if (m_dragUnit == Unit::Line) {
        // A line with its line break, so that copying whole lines keeps them lines.
        const qsizetype originLine = m_model.LineOf(origin);
        const qsizetype line = m_model.LineOf(position);
        originStart = m_model.LineStart(originLine);
        originEnd = m_model.LineBreakEnd(originLine);
        start = m_model.LineStart(line);
        end = m_model.LineBreakEnd(line);
    }
    if (position < origin) {
        SetSelection(originEnd, start);
    } else {
        SetSelection(originStart, end);
    }
}

// ---- editing -------------------------------------------------------------------------------

void RichTextPane::ForgetHistory() {
    m_undo.clear();
    m_undoDone = 0;
}

void RichTextPane::ApplyEdit(qsizetype from, qsizetype to, const QString& text) {
    const QString removed = m_model.Mid(from, to - from);
    // An edit reaches at most one unit past what is shown: the LF of a CR LF split between
    // the view and what waits.
    m_shownLength = std::max(m_shownLength, to);
    m_model.Replace(from, to, text);
    m_shownLength += text.size() - (to - from);
    if (isVisible()) {
        UpdateScrollBars();
        viewport()->update();
    }
    if (PaneAnnouncementsWanted()) {
        if (removed.isEmpty()) {
            QAccessibleTextInsertEvent inserted(this, static_cast<int>(from), text);
            Announce(inserted);
        } else if (text.isEmpty()) {
            QAccessibleTextRemoveEvent taken(this, static_cast<int>(from), removed);
            Announce(taken);
        } else {
            QAccessibleTextUpdateEvent replaced(this, static_cast<int>(from), removed, text);
            Announce(replaced);
        }
    }
}

void RichTextPane::Record(Edit edit) {
    m_undo.resize(m_undoDone);
    if (edit.typing && !m_undo.empty()) {
        Edit& last = m_undo.back();
        if (last.typing && edit.removed.isEmpty() &&
            last.position + last.inserted.size() == edit.position) {
            last.inserted += edit.inserted;
            return;
        }
    }
    m_undo.push_back(std::move(edit));
    m_undoDone = m_undo.size();
}

void RichTextPane::ReplaceRange(qsizetype from, qsizetype to, const QString& text) {
    from = m_model.OutsideLineBreak(from);
    to = std::max(from, m_model.OutsideLineBreak(to));
    if (from == to && text.isEmpty()) {
        return;
    }
    Edit edit{from, m_model.Mid(from, to - from), text, false};
    ApplyEdit(from, to, text);
    Record(std::move(edit));
    const qsizetype caret = m_model.OutsideLineBreak(from + text.size());
    m_preferredX = -1;
    SetSelection(caret, caret);
    EnsureCursorVisible();
}

void RichTextPane::InsertText(const QString& text) {
    const qsizetype from = SelStart();
    const qsizetype to = from + SelLength();
    const bool typing = text.size() <= 2 && !text.contains(u'\r') && from == m_cursor && from == to;
    if (!typing) {
        ReplaceRange(from, to, text);
        return;
    }
    Edit edit{from, QString(), text, true};
    ApplyEdit(from, from, text);
    Record(std::move(edit));
    const qsizetype caret = m_model.OutsideLineBreak(from + text.size());
    m_preferredX = -1;
    SetSelection(caret, caret);
    EnsureCursorVisible();
}

void RichTextPane::DeleteSelection() {
    ReplaceRange(SelStart(), SelStart() + SelLength(), QString());
}

void RichTextPane::Undo() {
    if (m_undoDone == 0) {
        return;
    }
    const Edit& edit = m_undo[--m_undoDone];
    ApplyEdit(edit.position, edit.position + edit.inserted.size(), edit.removed);
    const qsizetype caret = m_model.OutsideLineBreak(edit.position + edit.removed.size());
    SetSelection(caret, caret);
    EnsureCursorVisible();
}

void RichTextPane::Redo() {
    if (m_undoDone >= m_undo.size()) {
        return;
    }
    const Edit& edit = m_undo[m_undoDone++];
    ApplyEdit(edit.position, edit.position + edit.removed.size(), edit.inserted);
    const qsizetype caret = m_model.OutsideLineBreak(edit.position + edit.inserted.size());
    SetSelection(caret, caret);
    EnsureCursorVisible();
}

void RichTextPane::Copy() {
    if (m_anchor != m_cursor) {
        QGuiApplication::clipboard()->setText(DetachedSelection());
    }
}

QString RichTextPane::DetachedSelection() const {
    // A clipboard that shared the whole text with the pane would make the next key that
    // changes the text copy all of it; copying now is what the user asked for anyway.
    QString text = SelectedText();
    text.detach();
    return text;
}

void RichTextPane::Cut() {
    if (m_anchor != m_cursor) {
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
    if (at >= 0) {
        const qsizetype position = m_model.ValidPosition(at);
        SetSelection(position, position);
    }
    InsertText(WithPaneLineBreaks(text));
}

// ---- geometry ------------------------------------------------------------------------------

void RichTextPane::UpdateMetrics() {
    const QFontMetrics metrics(ViewFont());
    m_lineHeight = std::max(1, metrics.lineSpacing());
    m_contentWidth = 0;
    m_measuredLongest = -1;
    UpdateScrollBars();
}

int RichTextPane::VisibleLines() const {
    return std::max(1, (viewport()->height() - kMargin) / m_lineHeight);
}

std::unique_ptr<QTextLayout> RichTextPane::LayOutLine(int line) const {
    return BuildLayout(ShownLine(line));
}

std::unique_ptr<QTextLayout> RichTextPane::BuildLayout(const QString& shown) const {
    auto layout = std::make_unique<QTextLayout>(shown, ViewFont(), viewport());
    QTextOption option;
    option.setTabStopDistance(kTabStop);
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine textLine = layout->createLine();
    textLine.setLineWidth(kUnwrappedWidth);
    textLine.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

const QTextLayout& RichTextPane::Layout(qsizetype line) const {
    // Shaping is the dearest part of drawing a line; the lines in sight keep theirs for as
    // long as their text is what it was, whatever edits and appends move them about.
    const QString shown = ShownLine(static_cast<int>(line));
    CachedLayout& cached = m_layouts[line];
    if (cached.layout == nullptr || cached.text != shown) {
        cached.layout = BuildLayout(shown);
        cached.text = shown;
    }
    return *cached.layout;
}

void RichTextPane::TrimLayouts(qsizetype first, qsizetype last) const {
    const qsizetype keep = last - first + 1;
    if (static_cast<qsizetype>(m_layouts.size()) <= 3 * keep + 16) {
        return;
    }
    for (auto it = m_layouts.begin(); it != m_layouts.end();) {
        if (it->first < first - keep || it->first > last + keep) {
            it = m_layouts.erase(it);
        } else {
            ++it;
        }
    }
}

double RichTextPane::LineWidth(qsizetype line) const {
    return Layout(line).lineAt(0).naturalTextWidth();
}

void RichTextPane::UpdateScrollBars() {
    if (!isVisible() && m_shownLength == 0) {
        return;
    }
    m_shownLines = m_model.LineOf(m_shownLength) + 1;
    // The widest line is taken from the one with the most characters, measured once, and
    // from every line drawn; nothing lays out the whole text.
    const qsizetype longest = m_model.LongestLine();
    if (longest != m_measuredLongest && longest < m_shownLines) {
        m_measuredLongest = longest;
        m_contentWidth = std::max(m_contentWidth, LineWidth(longest) + 2 * kMargin);
    }
    QScrollBar* vertical = verticalScrollBar();
    const int visible = VisibleLines();
    vertical->setPageStep(visible);
    vertical->setRange(0, static_cast<int>(std::max<qsizetype>(0, m_shownLines - visible)));
    QScrollBar* horizontal = horizontalScrollBar();
    const int width = viewport()->width();
    horizontal->setPageStep(width);
    horizontal->setRange(0, std::max(0, static_cast<int>(m_contentWidth) + 1 - width));
}

int RichTextPane::FirstVisibleLine() const {
    return verticalScrollBar()->value();
}

QRect RichTextPane::CursorRect(int position) const {
    const qsizetype line = m_model.LineOf(position);
    const qsizetype column = position - m_model.LineStart(line);
    const QTextLayout& layout = Layout(line);
    const double x = layout.lineAt(0).cursorToX(static_cast<int>(column));
    const int top = static_cast<int>(kMargin + (line - FirstVisibleLine()) * m_lineHeight);
    return QRect(static_cast<int>(x) + kMargin - horizontalScrollBar()->value(), top, 1,
                 m_lineHeight);
}

int RichTextPane::PositionAt(const QPoint& point) const {
    const int offset = point.y() - kMargin;
    const qsizetype row = offset < 0 ? -1 : offset / m_lineHeight;
    const qsizetype line = std::clamp<qsizetype>(FirstVisibleLine() + row, 0, m_shownLines - 1);
    const QTextLayout& layout = Layout(line);
    const int column =
        layout.lineAt(0).xToCursor(point.x() - kMargin + horizontalScrollBar()->value());
    const qsizetype position = m_model.LineStart(line) + column;
    return static_cast<int>(std::min(m_model.ValidPosition(position), ShownEnd()));
}

void RichTextPane::ScrollToShow(qsizetype from, qsizetype to) {
    FlushView();
    const qsizetype first = m_model.LineOf(from);
    const qsizetype last = m_model.LineOf(to);
    QScrollBar* vertical = verticalScrollBar();
    if (first < vertical->value() || last >= vertical->value() + VisibleLines()) {
        vertical->setValue(static_cast<int>(first));
    }
    const QRect rect = CursorRect(static_cast<int>(from));
    QScrollBar* horizontal = horizontalScrollBar();
    if (rect.left() < kMargin || rect.right() > viewport()->width() - kMargin) {
        horizontal->setValue(horizontal->value() + rect.left() - kMargin);
    }
}

void RichTextPane::EnsureCursorVisible() {
    if (!isVisible()) {
        return;
    }
    const qsizetype line = m_model.LineOf(m_cursor);
    QScrollBar* vertical = verticalScrollBar();
    const int visible = VisibleLines();
    if (line < vertical->value()) {
        vertical->setValue(static_cast<int>(line));
    } else if (line >= vertical->value() + visible) {
        vertical->setValue(static_cast<int>(line - visible + 1));
    }
    const QTextLayout& layout = Layout(line);
    const QTextLine textLine = layout.lineAt(0);
    const double width = textLine.naturalTextWidth() + 2 * kMargin;
    if (width > m_contentWidth) {
        m_contentWidth = width;
        UpdateScrollBars();
    }
    const int x =
        static_cast<int>(textLine.cursorToX(static_cast<int>(m_cursor - m_model.LineStart(line))));
    QScrollBar* horizontal = horizontalScrollBar();
    const int room = viewport()->width() - 2 * kMargin;
    if (x < horizontal->value()) {
        horizontal->setValue(x);
    } else if (x > horizontal->value() + room) {
        horizontal->setValue(x - room);
    }
}

void RichTextPane::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void RichTextPane::scrollContentsBy(int, int) {
    viewport()->update();
}

// ---- painting ------------------------------------------------------------------------------

void RichTextPane::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    const QPalette& colors = palette();
    const qsizetype top = FirstVisibleLine();
    const qsizetype first = top + std::max(0, area.top() - kMargin) / m_lineHeight;
    const qsizetype last =
        std::min(m_shownLines - 1, top + std::max(0, area.bottom() - kMargin) / m_lineHeight);
    const double left = kMargin - horizontalScrollBar()->value();
    const qsizetype selFrom = SelStart();
    const qsizetype selTo = selFrom + SelLength();
    const qsizetype caretLine = m_model.LineOf(m_cursor);
    const bool caret = hasFocus() && isEnabled() && m_caretShown;
    double widest = m_contentWidth;

    TrimLayouts(first, last);
    painter.setPen(colors.color(QPalette::Text));
    for (qsizetype line = first; line <= last; ++line) {
        const double y = kMargin + static_cast<double>(line - top) * m_lineHeight;
        const qsizetype start = m_model.LineStart(line);
        const qsizetype end = m_model.LineEnd(line);
        std::unique_ptr<QTextLayout> composing;
        if (line == caretLine && !m_preedit.isEmpty()) {
            composing = LayOutLine(static_cast<int>(line));
            composing->setPreeditArea(static_cast<int>(m_cursor - start), m_preedit);
            composing->beginLayout();
            QTextLine composed = composing->createLine();
            composed.setLineWidth(kUnwrappedWidth);
            composing->endLayout();
        }
        const QTextLayout* layout = composing ? composing.get() : &Layout(line);
        const QTextLine textLine = layout->lineAt(0);
        QList<QTextLayout::FormatRange> selections;
        if (selTo > start && selFrom <= end) {
            QTextLayout::FormatRange range;
            range.start = static_cast<int>(std::max(selFrom, start) - start);
            range.length = static_cast<int>(std::min(selTo, end) - start) - range.start;
            range.format.setBackground(colors.brush(QPalette::Highlight));
            range.format.setForeground(colors.brush(QPalette::HighlightedText));
            if (range.length > 0) {
                selections.append(range);
            }
            // A selected line break shows as a little highlighted room after the line.
            if (selTo > end && end < m_model.LineBreakEnd(line)) {
                const double x = left + textLine.cursorToX(static_cast<int>(end - start));
                painter.fillRect(QRectF(x, y, m_lineHeight / 2.0, m_lineHeight),
                                 colors.brush(QPalette::Highlight));
            }
        }
        layout->draw(&painter, QPointF(left, y), selections);
        if (caret && line == caretLine) {
            int column = static_cast<int>(m_cursor - start);
            if (!m_preedit.isEmpty()) {
                column += static_cast<int>(m_preedit.size());
            }
            layout->drawCursor(&painter, QPointF(left, y), column, 1);
        }
        widest = std::max(widest, textLine.naturalTextWidth() + 2 * kMargin);
    }
    if (widest > m_contentWidth + 0.5) {
        m_contentWidth = widest;
        // The scroll range follows once painting is over.
        QMetaObject::invokeMethod(this, &RichTextPane::UpdateScrollBars, Qt::QueuedConnection);
    }
}

void RichTextPane::RestartBlink() {
    m_caretShown = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash > 0) {
        m_blink.start(flash / 2, this);
    } else {
        m_blink.stop();
    }
    viewport()->update();
}

void RichTextPane::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_flushTimer.timerId()) {
        FlushView();
        return;
    }
    if (event->timerId() != m_blink.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    m_caretShown = !m_caretShown;
    viewport()->update(CursorRect(static_cast<int>(m_cursor)).adjusted(-2, 0, 2, 0));
}

void RichTextPane::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
}

void RichTextPane::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    m_caretShown = false;
    viewport()->update();
}

void RichTextPane::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        m_layouts.clear();
        UpdateMetrics();
        viewport()->update();
        break;
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        viewport()->update();
        break;
    default:
        break;
    }
}

// ---- keys ----------------------------------------------------------------------------------

bool RichTextPane::focusNextPrevChild(bool next) {
    // TAB is a character of the text, as in any editable text box.
    if (isEnabled()) {
        return false;
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

bool RichTextPane::IsOurShortcut(QKeyEvent* event) const {
    // Alt with a letter is the window's: a button's mnemonic goes before typing.
    if ((IsTyped(event) && !(event->modifiers() & Qt::AltModifier)) || IsRedoKey(event)) {
        return true;
    }
    const bool edit = std::any_of(std::begin(kEditKeys), std::end(kEditKeys),
                                  [event](auto key) { return event->matches(key); });
    const bool move = std::any_of(std::begin(kKeyMoves), std::end(kKeyMoves),
                                  [event](const KeyMove& m) { return event->matches(m.key); });
    return edit || move || event->key() == Qt::Key_Backspace;
}

bool RichTextPane::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && isEnabled()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsOurShortcut(key)) {
            key->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

qsizetype RichTextPane::LineMove(qsizetype position, qsizetype lines) {
    const qsizetype line = m_model.LineOf(position);
    if (m_preferredX < 0) {
        const QTextLayout& layout = Layout(line);
        m_preferredX = static_cast<int>(
            layout.lineAt(0).cursorToX(static_cast<int>(position - m_model.LineStart(line))));
    }
    const qsizetype target = line + lines;
    if (target < 0) {
        return 0;
    }
    if (target >= m_shownLines) {
        return ShownEnd();
    }
    const QTextLayout& layout = Layout(target);
    const int column = layout.lineAt(0).xToCursor(m_preferredX);
    return std::min(m_model.ValidPosition(m_model.LineStart(target) + column), ShownEnd());
}

bool RichTextPane::HandleKey(QKeyEvent* event) {
    for (const KeyMove& keyMove : kKeyMoves) {
        if (!event->matches(keyMove.key)) {
            continue;
        }
        const qsizetype position = m_cursor;
        const qsizetype line = m_model.LineOf(position);
        const bool selection = m_anchor != m_cursor;
        qsizetype target = position;
        const bool vertical = keyMove.move == Move::NextLine ||
                              keyMove.move == Move::PreviousLine ||
                              keyMove.move == Move::NextPage || keyMove.move == Move::PreviousPage;
        if (!vertical) {
            m_preferredX = -1;
        }
        switch (keyMove.move) {
        case Move::NextChar:
            target = selection && !keyMove.extend ? std::max(m_anchor, m_cursor)
                                                  : m_model.NextPosition(position);
            break;
        case Move::PreviousChar:
            target = selection && !keyMove.extend ? std::min(m_anchor, m_cursor)
                                                  : m_model.PreviousPosition(position);
            break;
        case Move::NextWord:
            target = NextWord(position);
            break;
        case Move::PreviousWord:
            target = PreviousWord(position);
            break;
        case Move::LineStart:
            target = m_model.LineStart(line);
            break;
        case Move::LineEnd:
            target = m_model.LineEnd(line);
            break;
        case Move::NextLine:
            target = LineMove(position, 1);
            break;
        case Move::PreviousLine:
            target = LineMove(position, -1);
            break;
        case Move::NextPage:
        case Move::PreviousPage: {
            const int page = keyMove.move == Move::NextPage ? VisibleLines() : -VisibleLines();
            target = LineMove(position, page);
            verticalScrollBar()->setValue(verticalScrollBar()->value() + page);
            break;
        }
        case Move::Start:
            target = 0;
            break;
        case Move::End:
            target = ShownEnd();
            break;
        }
        MoveCursor(std::min(target, ShownEnd()), keyMove.extend);
        EnsureCursorVisible();
        if (keyMove.extend) {
            SetPrimarySelection();
        }
        return true;
    }

    const bool selection = m_anchor != m_cursor;
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        SetPrimarySelection();
    } else if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->matches(QKeySequence::Cut)) {
        Cut();
    } else if (event->matches(QKeySequence::Paste)) {
        Paste();
    } else if (event->matches(QKeySequence::Undo)) {
        Undo();
    } else if (IsRedoKey(event)) {
        Redo();
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        ReplaceRange(selection ? SelStart() : PreviousWord(m_cursor),
                     selection ? SelStart() + SelLength() : m_cursor, QString());
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        ReplaceRange(selection ? SelStart() : m_cursor,
                     selection ? SelStart() + SelLength() : NextWord(m_cursor), QString());
    } else if (event->matches(QKeySequence::Delete)) {
        ReplaceRange(selection ? SelStart() : m_cursor,
                     selection ? SelStart() + SelLength() : m_model.NextPosition(m_cursor),
                     QString());
    } else if (event->key() == Qt::Key_Backspace &&
               !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        ReplaceRange(selection ? SelStart() : m_model.PreviousPosition(m_cursor),
                     selection ? SelStart() + SelLength() : m_cursor, QString());
    } else if (event->matches(QKeySequence::InsertParagraphSeparator) ||
               event->matches(QKeySequence::InsertLineSeparator)) {
        InsertText(QStringLiteral("\r\n"));
    } else if (IsTyped(event)) {
        InsertText(event->text());
    } else {
        return false;
    }
    return true;
}

void RichTextPane::keyPressEvent(QKeyEvent* event) {
    // Keys act on the text as the user sees it; appends still waiting stay behind the edit.
    if (HandleKey(event)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// ---- mouse ---------------------------------------------------------------------------------

void RichTextPane::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const qsizetype position = PositionAt(point);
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
    const bool tripleClick =
        m_lastDoubleClick.isValid() &&
        m_lastDoubleClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
        (point - m_lastDoubleClickPoint).manhattanLength() <
            QGuiApplication::styleHints()->startDragDistance();
    m_lastDoubleClick.invalidate();
    m_dragging = true;
    if (tripleClick) {
        m_dragUnit = Unit::Line;
        m_dragOrigin = position;
        SelectUnitAround(position, position);
    } else if (event->modifiers() & Qt::ShiftModifier) {
        m_dragUnit = Unit::Character;
        MoveCursor(position, true);
    } else {
        m_dragUnit = Unit::Character;
        m_dragOrigin = position;
        MoveCursor(position, false);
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
    m_dragUnit = Unit::Word;
    m_dragOrigin = position;
    m_dragging = true;
    SelectUnitAround(position, position);
    m_lastDoubleClick.start();
    m_lastDoubleClickPoint = point;
    event->accept();
}

void RichTextPane::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const qsizetype position = PositionAt(event->position().toPoint());
    if (m_dragUnit == Unit::Character) {
        MoveCursor(position, true);
    } else {
        SelectUnitAround(m_dragOrigin, position);
    }
    EnsureCursorVisible();
    event->accept();
}

void RichTextPane::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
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
    auto* menu = new QMenu(parent);
    const bool selection = m_anchor != m_cursor;
    const bool editable = isEnabled();
    // The texts and translations of Qt's own text boxes.
    auto add = [&](const char* objectName, const char* text, QKeySequence::StandardKey key,
                   bool enabled, void (RichTextPane::*slot)()) {
        QString label = QCoreApplication::translate("QWidgetTextControl", text);
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        if (!shortcut.isEmpty()) {
            label += QLatin1Char('\t') + shortcut;
        }
        QAction* action = menu->addAction(label, this, slot);
        action->setObjectName(QLatin1String(objectName));
        action->setEnabled(enabled);
    };
    add("edit-undo", "&Undo", QKeySequence::Undo, editable && IsUndoAvailable(),
        &RichTextPane::Undo);
    add("edit-redo", "&Redo", QKeySequence::Redo, editable && IsRedoAvailable(),
        &RichTextPane::Redo);
    menu->addSeparator();
    add("edit-cut", "Cu&t", QKeySequence::Cut, editable && selection, &RichTextPane::Cut);
    add("edit-copy", "&Copy", QKeySequence::Copy, selection, &RichTextPane::Copy);
    add("edit-paste", "&Paste", QKeySequence::Paste,
        editable && !QGuiApplication::clipboard()->text().isEmpty(), &RichTextPane::Paste);
    add("edit-delete", "Delete", QKeySequence::UnknownKey, editable && selection,
        &RichTextPane::DeleteSelection);
    menu->addSeparator();
    add("select-all", "Select All", QKeySequence::SelectAll, m_model.Length() > 0,
        &RichTextPane::SelectAll);
    return menu;
}

void RichTextPane::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void RichTextPane::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        qsizetype from = SelStart();
        qsizetype to = from + SelLength();
        if (event->replacementLength() > 0) {
            from = std::clamp<qsizetype>(m_cursor + event->replacementStart(), 0, ShownEnd());
            to = std::min(from + event->replacementLength(), ShownEnd());
        }
        const QString text = WithPaneLineBreaks(event->commitString());
        if (from == SelStart() && to == SelStart() + SelLength()) {
            InsertText(text);
        } else {
            ReplaceRange(from, to, text);
        }
    }
    m_preedit = event->preeditString();
    viewport()->update();
    event->accept();
}

QVariant RichTextPane::inputMethodQuery(Qt::InputMethodQuery query) const {
    const qsizetype line = m_model.LineOf(m_cursor);
    const qsizetype lineStart = m_model.LineStart(line);
    const qsizetype lineLength = m_model.LineEnd(line) - lineStart;
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return CursorRect(static_cast<int>(m_cursor)).translated(viewport()->pos());
    case Qt::ImFont:
        return ViewFont();
    case Qt::ImCursorPosition:
        return static_cast<int>(m_cursor - lineStart);
    case Qt::ImAnchorPosition:
        return static_cast<int>(std::clamp<qsizetype>(m_anchor - lineStart, 0, lineLength));
    case Qt::ImSurroundingText:
        // The caret's line, not the whole text: an input method needs the words nearby.
        return m_model.LineText(line).toString();
    case Qt::ImCurrentSelection:
        return SelectedText();
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImAbsolutePosition:
        return static_cast<int>(m_cursor);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

} // namespace quillon
