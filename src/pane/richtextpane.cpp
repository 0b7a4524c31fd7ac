#include "pane/richtextpane.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace quillon {
namespace {

// Long enough that a run of thousands of appends costs a handful of view updates, short
// enough that the pane visibly grows while a listing runs.
constexpr int kFlushIntervalMs = 60;

QString ForView(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

RichTextPane::RichTextPane(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(kFlushIntervalMs);
    connect(&m_flushTimer, &QTimer::timeout, this, &RichTextPane::FlushView);
    connect(document(), &QTextDocument::contentsChanged, this, &RichTextPane::OnContentsChange);
    document()->setDefaultFont(ViewFont());
}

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

void RichTextPane::changeEvent(QEvent* event) {
    // The base class hands the new font to the document; the document must draw it unshaped.
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        const bool syncing = std::exchange(m_syncing, true);
        document()->setDefaultFont(ViewFont());
        m_syncing = syncing;
    }
}

void RichTextPane::OnContentsChange() {
    if (!m_syncing) {
        m_viewEdited = true;
    }
}

void RichTextPane::TakeTextFromView() const {
    if (!m_viewEdited) {
        return;
    }
    // The user typed into the view: what it shows is now the text.
    auto* self = const_cast<RichTextPane*>(this);
    self->FlushView();
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    m_text = text;
    m_viewEdited = false;
}

QString RichTextPane::Text() const {
    TakeTextFromView();
    return m_text;
}

qsizetype RichTextPane::TextLength() const {
    TakeTextFromView();
    return m_text.size();
}

void RichTextPane::SetText(const QString& text) {
    m_text = text;
    m_viewEdited = false;
    m_pending.clear();
    m_flushTimer.stop();
    m_selStart = 0;
    m_selLength = 0;
    if (isVisible()) {
        SyncWholeView();
    } else {
        // A pane nobody sees (the scratch copy) never pays for a layout.
        m_viewStale = true;
    }
}

void RichTextPane::Append(const QString& piece) {
    if (piece.isEmpty()) {
        return;
    }
    TakeTextFromView();
    m_text += piece;
    if (m_viewStale) {
        return;
    }
    m_pending += piece;
    if (!m_flushTimer.isActive()) {
        m_flushTimer.start();
    }
}

void RichTextPane::FlushView() {
    m_flushTimer.stop();
    if (m_viewStale) {
        if (isVisible()) {
            SyncWholeView();
        }
        return;
    }
    if (m_pending.isEmpty()) {
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    const bool followEnd = bar->value() == bar->maximum();
    QString piece = std::exchange(m_pending, QString());
    // A CR LF split across two flushes is still one line break.
    if (m_viewEndsInCr && piece.startsWith(QLatin1Char('\n'))) {
        piece.remove(0, 1);
    }
    m_viewEndsInCr = piece.endsWith(QLatin1Char('\r'));
    m_syncing = true;
    // What the program writes is not the user's edit to undo; recording it would also keep a
    // second copy of a whole listing in the undo stack.
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(ForView(piece));
    document()->setUndoRedoEnabled(true);
    m_syncing = false;
    if (followEnd) {
        bar->setValue(bar->maximum());
    }
}

void RichTextPane::SyncWholeView() {
    m_syncing = true;
    setPlainText(ForView(m_text));
    m_syncing = false;
    m_viewStale = false;
    m_viewEndsInCr = m_text.endsWith(QLatin1Char('\r'));
    m_pending.clear();
    ApplySelectionToView();
}

void RichTextPane::showEvent(QShowEvent* event) {
    if (m_viewStale) {
        SyncWholeView();
    }
    QPlainTextEdit::showEvent(event);
}

int RichTextPane::ToViewPosition(int textPosition) const {
    // Each CR LF pair is one line break in the view.
    const int end = std::min<int>(textPosition, static_cast<int>(m_text.size()));
    int pairs = 0;
    for (int i = 0; i < end && i + 1 < m_text.size(); ++i) {
        if (m_text.at(i) == '\r' && m_text.at(i + 1) == '\n') {
            ++pairs;
        }
    }
    return end - pairs;
}

int RichTextPane::ToTextPosition(int viewPosition) const {
    int view = 0;
    int i = 0;
    const int size = static_cast<int>(m_text.size());
    while (i < size && view < viewPosition) {
        if (m_text.at(i) == '\r' && i + 1 < size && m_text.at(i + 1) == '\n') {
            i += 2;
        } else {
            ++i;
        }
        ++view;
    }
    return i;
}

void RichTextPane::ApplySelectionToView() {
    if (m_viewStale) {
        return;
    }
    FlushView();
    m_syncing = true;
    QTextCursor cursor(document());
    const int maxView = document()->characterCount() - 1;
    const int anchor = std::min(ToViewPosition(m_selStart), maxView);
    const int position = std::min(ToViewPosition(m_selStart + m_selLength), maxView);
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    m_syncing = false;
}

int RichTextPane::SelStart() const {
    TakeTextFromView();
    if (m_viewStale) {
        return m_selStart;
    }
    const_cast<RichTextPane*>(this)->FlushView();
    return ToTextPosition(textCursor().selectionStart());
}

int RichTextPane::SelLength() const {
    TakeTextFromView();
    if (m_viewStale) {
        return m_selLength;
    }
    const_cast<RichTextPane*>(this)->FlushView();
    const QTextCursor cursor = textCursor();
    return ToTextPosition(cursor.selectionEnd()) - ToTextPosition(cursor.selectionStart());
}

void RichTextPane::SetSelStart(int position) {
    TakeTextFromView();
    m_selStart = std::clamp(position, 0, static_cast<int>(m_text.size()));
    m_selLength = 0;
    ApplySelectionToView();
}

void RichTextPane::SetSelLength(int length) {
    TakeTextFromView();
    if (!m_viewStale) {
        m_selStart = SelStart();
    }
    m_selLength = std::clamp(length, 0, static_cast<int>(m_text.size()) - m_selStart);
    ApplySelectionToView();
}

} // namespace quillon
