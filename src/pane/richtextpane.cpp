// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/richtextpane.h"

#include "pane/largepaste_p.h"
#include "pane/paneaccessible_p.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

// Long enough that a run of thousands of appends costs a handful of view updates, short
// enough that the pane visibly grows while a listing runs.
constexpr int kFlushIntervalMs = 60;
// Room between the frame and the text, as a text box leaves it.
constexpr int kMargin = 4;
// A tab stop every 80 pixels, where a plain text box sets them.
constexpr double kTabStop = 80;

} // namespace

RichTextPane::RichTextPane(QWidget* parent)
    : QAbstractScrollArea(parent),
      m_largePastes(std::make_unique<LargePastes>(
          *this, [this](PreparedPaste paste) { TakePaste(std::move(paste)); })) {
    InstallPaneAccessibility();
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(1);
    // Wherever the view comes to stand, by the user's hand or the caret's, decides whether it
    // follows the end: at the end it does, anywhere above it stays.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { m_followEnd = value >= verticalScrollBar()->maximum(); });
    UpdateMetrics();
}

RichTextPane::~RichTextPane() = default;

void RichTextPane::TakePaste(PreparedPaste paste) {
    // A pane locked meanwhile (a listing run began) takes nothing from the user.
    if (!isEnabled()) {
        return;
    }
    if (m_editor.Text().Revision() == m_pasteRevision) {
        m_editor.SetSelection(m_pasteFrom, m_pasteTo);
    }
    m_editor.ReplaceRange(m_editor.SelStart(), m_editor.SelEnd(), paste.text, &paste.lineStarts);
    m_preferredX = -1;
    EnsureCursorVisible();
}

// ---- the text ------------------------------------------------------------------------------

QString RichTextPane::Text() const {
    return m_editor.Text().Text();
}

qsizetype RichTextPane::TextLength() const {
    return m_editor.Text().Length();
}

void RichTextPane::SetText(const QString& text) {
    const QString old = PaneAnnouncementsWanted() ? Text() : QString();
    m_editor.SetText(text);
    m_layouts.Clear();
    m_flushTimer.stop();
    m_preferredX = -1;
    m_contentWidth = 0;
    m_measuredLongest = -1;
    if (!isVisible()) {
        // A pane nobody sees (the scratch copy) never looks at its lines.
        m_shownLength = 0;
        m_shownLines = 1;
        // Shown, it shows the start, as a visible pane does after SetText.
        m_followEnd = false;
        return;
    }
    m_shownLength = TextLength();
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
    m_editor.Append(piece);
    if (isVisible() && !m_flushTimer.isActive()) {
        m_flushTimer.start(kFlushIntervalMs, this);
    }
}

void RichTextPane::FlushView() {
    m_flushTimer.stop();
    if (!isVisible() || m_shownLength == TextLength()) {
        return;
    }
    const qsizetype from = m_shownLength;
    m_shownLength = TextLength();
    UpdateScrollBars();
    viewport()->update();
    if (PaneAnnouncementsWanted() && from < m_shownLength) {
        // One event for everything that came in since the last flush, however many lines.
        QAccessibleTextInsertEvent inserted(this, static_cast<int>(from),
                                            m_editor.Text().Mid(from, m_shownLength - from));
        Announce(inserted);
    }
}

void RichTextPane::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // Whatever came in or was edited while nobody saw the pane is shown now.
    m_shownLength = TextLength();
    UpdateScrollBars();
}

qsizetype RichTextPane::ShownEnd() const {
    const PaneText& text = m_editor.Text();
    return text.ValidPosition(std::min(m_shownLength, text.Length()));
}

void RichTextPane::TextEdited(qsizetype from, const QString& removed, const QString& inserted,
                              const LineChange& lines) {
    // An edit reaches at most one unit past what is shown: the LF of a CR LF split between
    // the view and what waits.
    m_shownLength =
        std::max(m_shownLength, from + removed.size()) + inserted.size() - removed.size();
    m_layouts.TextChanged(lines);
    if (!removed.isEmpty() || lines.added != lines.removed) {
        // The widest line may be gone or split: the range is measured anew, from the longest line
        // and from the lines drawn from now on, so that it shrinks back after an undo or a cut.
        m_contentWidth = 0;
        m_measuredLongest = -1;
    }
    if (isVisible()) {
        UpdateScrollBars();
        viewport()->update();
    }
    if (!PaneAnnouncementsWanted()) {
        return;
    }
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(this, static_cast<int>(from), inserted);
        Announce(event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, static_cast<int>(from), removed);
        Announce(event);
    } else {
        QAccessibleTextUpdateEvent event(this, static_cast<int>(from), removed, inserted);
        Announce(event);
    }
}

// ---- selection -----------------------------------------------------------------------------

int RichTextPane::SelStart() const {
    return static_cast<int>(m_editor.SelStart());
}

int RichTextPane::SelLength() const {
    return static_cast<int>(m_editor.SelEnd() - m_editor.SelStart());
}

int RichTextPane::CursorPosition() const {
    return static_cast<int>(m_editor.Cursor());
}

QString RichTextPane::SelectedText() const {
    return m_editor.SelectedText();
}

// The program's positions are taken as given, a half of a surrogate pair included; only a
// position between a CR and its LF, where no caret can stand, moves after the LF.
void RichTextPane::SetSelStart(int position) {
    FlushView();
    const qsizetype at = m_editor.Text().OutsideLineBreak(position);
    m_editor.SetSelection(at, at);
}

void RichTextPane::SetSelLength(int length) {
    FlushView();
    const qsizetype start = m_editor.SelStart();
    const qsizetype end = m_editor.Text().OutsideLineBreak(start + std::max(length, 0));
    m_editor.SetSelection(start, end);
}

void RichTextPane::SelectionChanged(bool hadSelection) {
    if (isVisible()) {
        if (hadSelection || m_editor.HasSelection()) {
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
    QAccessibleTextCursorEvent moved(this, CursorPosition());
    Announce(moved);
    QAccessibleTextSelectionEvent selected(this, SelStart(), SelStart() + SelLength());
    Announce(selected);
}

// ---- geometry ------------------------------------------------------------------------------

void RichTextPane::UpdateMetrics() {
    const QFont font = LetterByLetter(this->font());
    LineFormat format;
    format.font = font;
    format.device = viewport();
    format.tabStopDistance = kTabStop;
    format.showControls = true;
    m_layouts.SetFormat(format);
    m_lineHeight = std::max(1, QFontMetrics(font).lineSpacing());
    m_contentWidth = 0;
    m_measuredLongest = -1;
    UpdateScrollBars();
}

int RichTextPane::VisibleLines() const {
    return std::max(1, (viewport()->height() - kMargin) / m_lineHeight);
}

int RichTextPane::FirstVisibleLine() const {
    return verticalScrollBar()->value();
}

void RichTextPane::UpdateScrollBars() {
    if (!isVisible() && m_shownLength == 0) {
        return;
    }
    const PaneText& text = m_editor.Text();
    m_shownLines = text.LineOf(m_shownLength) + 1;
    // The widest line is taken from the one with the most characters, measured once, and
    // from every line drawn; nothing lays out the whole text.
    const qsizetype longest = text.LongestLine();
    if (longest != m_measuredLongest && longest < m_shownLines) {
        m_measuredLongest = longest;
        m_contentWidth = std::max(m_contentWidth, m_layouts.Width(longest) + 2 * kMargin);
    }
    QScrollBar* vertical = verticalScrollBar();
    const int visible = VisibleLines();
    vertical->setPageStep(visible);
    vertical->setRange(0, static_cast<int>(std::max<qsizetype>(0, m_shownLines - visible)));
    // The range grows with the text and with the room a horizontal scroll bar takes, which
    // comes a moment later; a view at the end stays at the end through both.
    if (m_followEnd || vertical->value() >= vertical->maximum()) {
        vertical->setValue(vertical->maximum());
        m_followEnd = true;
    }
    QScrollBar* horizontal = horizontalScrollBar();
    const int width = viewport()->width();
    horizontal->setPageStep(width);
    horizontal->setRange(0, std::max(0, static_cast<int>(m_contentWidth) + 1 - width));
}

QRect RichTextPane::CursorRect(qsizetype position) const {
    const PaneText& text = m_editor.Text();
    const qsizetype line = text.LineOf(position);
    const double x = m_layouts.X(line, position - text.LineStart(line));
    const int top = static_cast<int>(kMargin + (line - FirstVisibleLine()) * m_lineHeight);
    return QRect(static_cast<int>(x) + kMargin - horizontalScrollBar()->value(), top, 1,
                 m_lineHeight);
}

qsizetype RichTextPane::PositionAt(const QPoint& point) const {
    const PaneText& text = m_editor.Text();
    const int offset = point.y() - kMargin;
    const qsizetype row = offset < 0 ? -1 : offset / m_lineHeight;
    const qsizetype line = std::clamp<qsizetype>(FirstVisibleLine() + row, 0, m_shownLines - 1);
    const qsizetype column =
        m_layouts.Column(line, point.x() - kMargin + horizontalScrollBar()->value());
    return std::min(text.ValidPosition(text.LineStart(line) + column), ShownEnd());
}

qsizetype RichTextPane::LineMove(qsizetype position, qsizetype lines) {
    const PaneText& text = m_editor.Text();
    const qsizetype line = text.LineOf(position);
    if (m_preferredX < 0) {
        m_preferredX = static_cast<int>(m_layouts.X(line, position - text.LineStart(line)));
    }
    const qsizetype target = line + lines;
    if (target < 0) {
        return 0;
    }
    if (target >= m_shownLines) {
        return ShownEnd();
    }
    const qsizetype column = m_layouts.Column(target, m_preferredX);
    return std::min(text.ValidPosition(text.LineStart(target) + column), ShownEnd());
}

void RichTextPane::ScrollToShow(qsizetype from, qsizetype to) {
    FlushView();
    const PaneText& text = m_editor.Text();
    const qsizetype first = text.LineOf(from);
    const qsizetype last = text.LineOf(to);
    QScrollBar* vertical = verticalScrollBar();
    if (first < vertical->value() || last >= vertical->value() + VisibleLines()) {
        vertical->setValue(static_cast<int>(first));
    }
    const QRect rect = CursorRect(from);
    QScrollBar* horizontal = horizontalScrollBar();
    if (rect.left() < kMargin || rect.right() > viewport()->width() - kMargin) {
        horizontal->setValue(horizontal->value() + rect.left() - kMargin);
    }
}

void RichTextPane::EnsureCursorVisible() {
    if (!isVisible()) {
        return;
    }
    const PaneText& text = m_editor.Text();
    const qsizetype cursor = m_editor.Cursor();
    const qsizetype line = text.LineOf(cursor);
    QScrollBar* vertical = verticalScrollBar();
    const int visible = VisibleLines();
    if (line < vertical->value()) {
        vertical->setValue(static_cast<int>(line));
    } else if (line >= vertical->value() + visible) {
        vertical->setValue(static_cast<int>(line - visible + 1));
    }
    // The caret's x first: it shapes the caret's part of a long line, and the line's width
    // then counts that part as measured.
    const int x = static_cast<int>(m_layouts.X(line, cursor - text.LineStart(line)));
    const double width = m_layouts.Width(line) + 2 * kMargin;
    if (width > m_contentWidth) {
        m_contentWidth = width;
        UpdateScrollBars();
    }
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
    const qsizetype top = FirstVisibleLine();
    const qsizetype first = top + std::max(0, area.top() - kMargin) / m_lineHeight;
    const qsizetype last =
        std::min(m_shownLines - 1, top + std::max(0, area.bottom() - kMargin) / m_lineHeight);
    const double widest = m_contentWidth;
    m_layouts.Trim(first, last);
    painter.setPen(palette().color(QPalette::Text));
    for (qsizetype line = first; line <= last; ++line) {
        PaintLine(painter, line, kMargin + static_cast<double>(line - top) * m_lineHeight, area);
    }
    if (m_contentWidth > widest + 0.5) {
        // The scroll range follows once painting is over.
        QMetaObject::invokeMethod(this, &RichTextPane::UpdateScrollBars, Qt::QueuedConnection);
    }
}

void RichTextPane::PaintLine(QPainter& painter, qsizetype line, double y, const QRect& area) {
    const PaneText& text = m_editor.Text();
    const QPalette& colors = palette();
    const double left = kMargin - horizontalScrollBar()->value();
    const qsizetype start = text.LineStart(line);
    const qsizetype end = text.LineEnd(line);
    const qsizetype selFrom = m_editor.SelStart();
    const qsizetype selTo = m_editor.SelEnd();
    const qsizetype cursor = m_editor.Cursor();
    const bool caretLine = text.LineOf(cursor) == line;
    const bool caret = caretLine && hasFocus() && isEnabled() && m_caretShown;

    // A selected line break shows as a little highlighted room after the line.
    if (selTo > end && selFrom <= end && end < text.LineBreakEnd(line)) {
        const double x = left + m_layouts.X(line, end - start);
        painter.fillRect(QRectF(x, y, m_lineHeight / 2.0, m_lineHeight),
                         colors.brush(QPalette::Highlight));
    }
    std::unique_ptr<QTextLayout> composing;
    const qsizetype caretColumn = cursor - start;
    const double from = area.left() - left;
    for (const LayoutCache::Part& part : m_layouts.PartsBetween(line, from, from + area.width())) {
        const QTextLayout* layout = part.layout;
        const qsizetype partEnd = part.column + layout->text().size();
        const bool holdsCaret = caretLine && caretColumn >= part.column && caretColumn <= partEnd;
        if (holdsCaret && !m_preedit.isEmpty()) {
            composing = m_layouts.Composed(line, caretColumn, m_preedit);
            layout = composing.get();
        }
        QList<QTextLayout::FormatRange> selections;
        const qsizetype partStart = start + part.column;
        const qsizetype selStart = std::max(selFrom, partStart);
        const qsizetype selEnd = std::min(selTo, start + partEnd);
        if (selEnd > selStart) {
            QTextLayout::FormatRange range;
            range.start = static_cast<int>(selStart - partStart);
            range.length = static_cast<int>(selEnd - selStart);
            range.format.setBackground(colors.brush(QPalette::Highlight));
            range.format.setForeground(colors.brush(QPalette::HighlightedText));
            selections.append(range);
        }
        layout->draw(&painter, QPointF(left, y), selections);
        if (caret && holdsCaret) {
            const qsizetype column = caretColumn - part.column + m_preedit.size();
            layout->drawCursor(&painter, QPointF(left, y), static_cast<int>(column),
                               CaretWidth(line, cursor));
        }
    }
    m_contentWidth = std::max(m_contentWidth, m_layouts.Width(line) + 2 * kMargin);
}

int RichTextPane::CaretWidth(qsizetype line, qsizetype position) const {
    if (!m_overwrite || !m_preedit.isEmpty()) {
        return 1;
    }
    // A block over the character that typing replaces; at a line's end, where typing inserts,
    // as wide as an average character.
    const PaneText& text = m_editor.Text();
    const qsizetype start = text.LineStart(line);
    if (position >= text.LineEnd(line)) {
        return std::max(1, QFontMetrics(m_layouts.Format().font).averageCharWidth());
    }
    const double from = m_layouts.X(line, position - start);
    const double to = m_layouts.X(line, m_editor.NextCharacter(position) - start);
    return std::max(1, static_cast<int>(std::lround(std::abs(to - from))));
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
    if (event->timerId() == m_autoScroll.timerId()) {
        AutoScroll();
        return;
    }
    if (event->timerId() != m_blink.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    m_caretShown = !m_caretShown;
    const qsizetype cursor = m_editor.Cursor();
    const int width = CaretWidth(m_editor.Text().LineOf(cursor), cursor);
    viewport()->update(CursorRect(cursor).adjusted(-2, 0, width + 2, 0));
}

void RichTextPane::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
}

void RichTextPane::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    m_autoScroll.stop();
    m_blink.stop();
    m_caretShown = false;
    viewport()->update();
}

void RichTextPane::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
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

} // namespace quillon
