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

// Qt's frame marks, which a document takes for paragraph ends like a CR or a LF.
constexpr char16_t kBeginningOfFrame = 0xFDD0;
constexpr char16_t kEndOfFrame = 0xFDD1;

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
    connect(document(), &QTextDocument::contentsChange, this, &RichTextPane::OnContentsChange);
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

QString RichTextPane::Text() const {
    return m_text;
}

qsizetype RichTextPane::TextLength() const {
    return m_text.size();
}

void RichTextPane::SetText(const QString& text) {
    m_text = text;
    m_pending.clear();
    m_splitPairs.clear();
    m_lineStartsValid = false;
    m_flushTimer.stop();
    m_selStart = 0;
    m_selLength = 0;
    if (isVisible()) {
        SyncWholeView();
    } else {
        // A pane nobody sees (the scratch copy) never pays for a layout.
        m_viewStale = true;
        ForgetEditHistory();
    }
}

void RichTextPane::Append(const QString& piece) {
    Append(QStringView(piece));
}

void RichTextPane::Append(QStringView piece) {
    if (piece.isEmpty()) {
        return;
    }
    m_text += piece;
    if (m_viewStale) {
        return;
    }
    if (m_pending.isEmpty() && m_viewEndsInCr && piece.startsWith(QLatin1Char('\n'))) {
        // The view's last line break already stands for the whole CR LF.
        m_viewEndsInCr = false;
        m_lineStartsValid = false;
        m_pending = piece.mid(1).toString();
        if (m_pending.isEmpty()) {
            return;
        }
    } else {
        m_pending += piece;
    }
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
    const int shown = InViewLength();
    const QString piece = std::exchange(m_pending, QString());
    m_viewEndsInCr = piece.endsWith(QLatin1Char('\r'));
    if (m_lineStartsValid) {
        AddLineStarts(m_lineStarts, shown, static_cast<int>(m_text.size()));
    }
    m_syncing = true;
    // What the program writes is not the user's edit to undo; recording it would also keep a
    // second copy of a whole listing in the undo stack.
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(ForView(piece));
    document()->setUndoRedoEnabled(true);
    m_syncing = false;
    // Turning undo off emptied the document's undo stack.
    ForgetEditHistory();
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
    m_splitPairs.clear();
    m_lineStartsValid = false;
    ForgetEditHistory();
    ApplySelectionToView();
}

void RichTextPane::ForgetEditHistory() {
    m_removals.clear();
    m_undoSteps = document()->availableUndoSteps();
}

void RichTextPane::showEvent(QShowEvent* event) {
    if (m_viewStale) {
        SyncWholeView();
    }
    QPlainTextEdit::showEvent(event);
}

void RichTextPane::OnContentsChange(int position, int charsRemoved, int charsAdded) {
    if (m_syncing || m_viewStale) {
        return;
    }
    // Undo and redo come here like any edit; an undo is told by the undo steps going down.
    const int undoSteps = document()->availableUndoSteps();
    const bool undo = undoSteps < m_undoSteps;
    m_undoSteps = undoSteps;

    // A change that reaches the end counts the document's closing paragraph end as removed and
    // added again.
    const int viewLength = document()->characterCount() - 1;
    const int oldViewLength = viewLength - charsAdded + charsRemoved;
    const int beyond = std::max(0, position + charsRemoved - oldViewLength);
    const int removed = std::max(0, charsRemoved - beyond);
    const int added = std::clamp(charsAdded - beyond, 0, std::max(0, viewLength - position));

    // Lines before the change are as they were, so the start maps as before; the end is found
    // by walking the text over what the view lost.
    const int from = ToTextPosition(position);
    QString viewRemoved;
    const int to = AfterViewChars(from, removed, &viewRemoved);
    QTextCursor cursor(document());
    cursor.setPosition(position);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    // Raw document text: line breaks read as U+2029, no-break spaces stay.
    const QString viewAdded = cursor.selectedText();
    if (viewAdded == viewRemoved) {
        // Only the layout or the formats changed.
        return;
    }

    QString text;
    std::vector<int> splitPairs;
    if (!undo || !TakeBackRemovals(position, viewAdded, text, splitPairs)) {
        // What the user adds is the view's text, with the pane's line end for each break.
        text = viewAdded;
        text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
        splitPairs.clear();
    }
    if (!undo && to > from) {
        Removal removal{position, viewRemoved, m_text.mid(from, to - from), {}};
        for (int pair : m_splitPairs) {
            if (pair >= from && pair + 1 < to) {
                removal.splitPairs.push_back(pair - from);
            }
        }
        m_removals.push_back(std::move(removal));
    }
    ReplaceText(from, to, text, splitPairs);
}

bool RichTextPane::TakeBackRemovals(int viewPosition, const QString& viewText, QString& text,
                                    std::vector<int>& splitPairs) {
    // Puts the newest removals back one by one, each where it was taken, until they make up
    // what the undo put into the view; one undo step may cover several removals.
    QString view;
    text.clear();
    splitPairs.clear();
    // Text offset of each view offset in what is put back so far.
    std::vector<int> offsets{0};
    std::size_t taken = 0;
    for (auto it = m_removals.rbegin(); it != m_removals.rend() && view.size() < viewText.size();
         ++it) {
        const Removal& removal = *it;
        const int at = removal.viewPosition - viewPosition;
        if (at < 0 || at > view.size()) {
            return false;
        }
        const int textAt = offsets[at];
        std::vector<int> removalOffsets{0};
        for (int i = 0; i < removal.text.size();) {
            const bool pair = removal.text.at(i) == QLatin1Char('\r') &&
                              i + 1 < removal.text.size() &&
                              removal.text.at(i + 1) == QLatin1Char('\n') &&
                              std::find(removal.splitPairs.begin(), removal.splitPairs.end(), i) ==
                                  removal.splitPairs.end();
            i += pair ? 2 : 1;
            removalOffsets.push_back(i);
        }
        if (removalOffsets.size() != static_cast<std::size_t>(removal.viewText.size()) + 1) {
            return false;
        }
        const int grown = static_cast<int>(removal.text.size());
        std::vector<int> merged(offsets.begin(), offsets.begin() + at + 1);
        for (std::size_t i = 1; i < removalOffsets.size(); ++i) {
            merged.push_back(textAt + removalOffsets[i]);
        }
        for (std::size_t i = at + 1; i < offsets.size(); ++i) {
            merged.push_back(offsets[i] + grown);
        }
        offsets = std::move(merged);
        for (int& pair : splitPairs) {
            if (pair >= textAt) {
                pair += grown;
            }
        }
        for (int pair : removal.splitPairs) {
            splitPairs.push_back(textAt + pair);
        }
        text.insert(textAt, removal.text);
        view.insert(at, removal.viewText);
        ++taken;
    }
    if (view != viewText) {
        return false;
    }
    m_removals.resize(m_removals.size() - taken);
    return true;
}

void RichTextPane::ReplaceText(int from, int to, const QString& text,
                               const std::vector<int>& splitPairs) {
    const int delta = static_cast<int>(text.size()) - (to - from);
    std::vector<int> pairs;
    for (int pair : m_splitPairs) {
        if (pair + 1 < from) {
            pairs.push_back(pair);
        } else if (pair >= to) {
            pairs.push_back(pair + delta);
        }
    }
    for (int pair : splitPairs) {
        pairs.push_back(from + pair);
    }
    m_text.replace(from, to - from, text);
    std::sort(pairs.begin(), pairs.end());
    m_splitPairs = pairs;
    const int end = from + static_cast<int>(text.size());
    if (m_lineStartsValid) {
        // Lines that began inside the replaced part are gone, the ones after it move, and each
        // line break of the new part starts one.
        std::vector<int> added;
        AddLineStarts(added, from, end);
        auto first = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), from);
        auto last = std::upper_bound(first, m_lineStarts.end(), to);
        std::for_each(last, m_lineStarts.end(), [delta](int& start) { start += delta; });
        first = m_lineStarts.erase(first, last);
        m_lineStarts.insert(first, added.begin(), added.end());
    }

    // A CR and a LF that now meet at either end of the edit each keep their own line break in
    // the view; only one whose LF has not reached the view yet joins the CR there.
    const int inView = InViewLength();
    for (int meet : {from, end}) {
        if (meet > 0 && meet < inView && m_text.at(meet - 1) == QLatin1Char('\r') &&
            m_text.at(meet) == QLatin1Char('\n') &&
            std::find(pairs.begin(), pairs.end(), meet - 1) == pairs.end()) {
            pairs.push_back(meet - 1);
        }
    }
    std::sort(pairs.begin(), pairs.end());
    m_splitPairs = std::move(pairs);

    if (inView > 0 && m_text.at(inView - 1) == QLatin1Char('\r')) {
        if (m_pending.startsWith(QLatin1Char('\n'))) {
            m_pending.remove(0, 1);
            m_viewEndsInCr = false;
            m_lineStartsValid = false;
        } else {
            m_viewEndsInCr = m_pending.isEmpty();
        }
    } else if (m_pending.isEmpty()) {
        m_viewEndsInCr = false;
    }
}

int RichTextPane::InViewLength() const {
    return static_cast<int>(m_text.size() - m_pending.size());
}

bool RichTextPane::IsSplitPair(int crPosition) const {
    return !m_splitPairs.empty() &&
           std::binary_search(m_splitPairs.begin(), m_splitPairs.end(), crPosition);
}

namespace {

// Characters a document takes for paragraph ends.
bool IsLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == kBeginningOfFrame ||
           c == kEndOfFrame;
}

} // namespace

int RichTextPane::AfterViewChars(int from, int viewChars, QString* viewText) const {
    // Walks m_text from `from` over what the view shows as `viewChars` characters, every line
    // break one paragraph end, and returns where it stops.
    const int size = static_cast<int>(m_text.size());
    int i = from;
    for (int n = 0; n < viewChars && i < size; ++n) {
        const char16_t c = m_text.at(i).unicode();
        if (IsLineBreak(c)) {
            const bool pair =
                c == u'\r' && i + 1 < size && m_text.at(i + 1) == u'\n' && !IsSplitPair(i);
            i += pair ? 2 : 1;
            if (viewText != nullptr) {
                *viewText += QChar::ParagraphSeparator;
            }
        } else {
            ++i;
            if (viewText != nullptr) {
                *viewText += QChar(c);
            }
        }
    }
    return i;
}

void RichTextPane::AddLineStarts(std::vector<int>& starts, int from, int to) const {
    const char16_t* text = reinterpret_cast<const char16_t*>(m_text.constData());
    for (int i = from; i < to;) {
        const char16_t c = text[i];
        // Almost every character is a plain one; test those first.
        if ((c > u'\r' && c < QChar::ParagraphSeparator) || !IsLineBreak(c)) {
            ++i;
            continue;
        }
        const bool pair = c == u'\r' && i + 1 < to && text[i + 1] == u'\n' && !IsSplitPair(i);
        i += pair ? 2 : 1;
        starts.push_back(i);
    }
}

const std::vector<int>& RichTextPane::LineStarts() const {
    if (!m_lineStartsValid) {
        m_lineStarts.assign(1, 0);
        AddLineStarts(m_lineStarts, 0, InViewLength());
        m_lineStartsValid = true;
    }
    return m_lineStarts;
}

int RichTextPane::ToViewPosition(int textPosition) const {
    // Within a line the view and the text agree character for character; a position inside a
    // CR LF pair stands before its line break.
    const std::vector<int>& starts = LineStarts();
    const int position = std::clamp(textPosition, 0, InViewLength());
    const auto line = std::upper_bound(starts.begin(), starts.end(), position) - 1;
    const QTextBlock block = document()->findBlockByNumber(static_cast<int>(line - starts.begin()));
    if (!block.isValid()) {
        return document()->characterCount() - 1;
    }
    return block.position() + std::min(position - *line, block.length() - 1);
}

int RichTextPane::ToTextPosition(int viewPosition) const {
    const QTextBlock block = document()->findBlock(viewPosition);
    const std::vector<int>& starts = LineStarts();
    if (!block.isValid() || block.blockNumber() >= static_cast<int>(starts.size())) {
        return InViewLength();
    }
    return std::min(starts[block.blockNumber()] + (viewPosition - block.position()),
                    InViewLength());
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
    if (m_viewStale) {
        return m_selStart;
    }
    const_cast<RichTextPane*>(this)->FlushView();
    return ToTextPosition(textCursor().selectionStart());
}

int RichTextPane::SelLength() const {
    if (m_viewStale) {
        return m_selLength;
    }
    const_cast<RichTextPane*>(this)->FlushView();
    const QTextCursor cursor = textCursor();
    return ToTextPosition(cursor.selectionEnd()) - ToTextPosition(cursor.selectionStart());
}

void RichTextPane::SetSelStart(int position) {
    m_selStart = std::clamp(position, 0, static_cast<int>(m_text.size()));
    m_selLength = 0;
    ApplySelectionToView();
}

void RichTextPane::SetSelLength(int length) {
    if (!m_viewStale) {
        m_selStart = SelStart();
    }
    m_selLength = std::clamp(length, 0, static_cast<int>(m_text.size()) - m_selStart);
    ApplySelectionToView();
}

} // namespace quillon
