// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/paneaccessible_p.h"

#include "pane/paneparts_p.h"
#include "pane/panewords_p.h"

#include <algorithm>

namespace quillon {
namespace {

// Qt asks each installed factory by class name; this one answers only when the key is exactly
// RichTextPane's class name and the object really is one, and returns null otherwise so that Qt
// goes on to its other factories.
QAccessibleInterface* PaneFactory(const QString& key, QObject* object) {
    auto* pane = qobject_cast<RichTextPane*>(object);
    if (pane != nullptr && key == QLatin1String(RichTextPane::staticMetaObject.className())) {
        return new PaneAccessible(pane);
    }
    return nullptr;
}

} // namespace

// The lambda runs once, at the first call, because it initialises a function-local static, so
// calling this again never installs the factory a second time.
void InstallPaneAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(PaneFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// Lets callers skip building an event no one would receive: it is wanted when a test or tool has
// set an observer, or when an accessibility client is active.
bool PaneAnnouncementsWanted() {
    return PaneEventService().Current() != nullptr || QAccessible::isActive();
}

// The observer, when one is set, sees the event first; Qt gets it in every case, observer or not.
void Announce(QAccessibleEvent& event) {
    if (const PaneEventObserver observer = PaneEventService().Current()) {
        observer(&event);
    }
    QAccessible::updateAccessibility(&event);
}

// One instance for the whole program, made on first use; every caller gets the same one.
Replaceable<PaneEventObserver>& PaneEventService() {
    static Replaceable<PaneEventObserver> service;
    return service;
}

PaneAccessible::PaneAccessible(RichTextPane* pane)
    : QAccessibleWidget(pane, QAccessible::EditableText) {}

RichTextPane* PaneAccessible::Pane() const {
    return static_cast<RichTextPane*>(widget());
}

// Hands out the two text interfaces this class implements itself; any other type is left to the
// widget base.
void* PaneAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

// The widget's own flags, with the pane marked as multi-line, editable, selectable text.
QAccessible::State PaneAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

// The value is the whole text in sight, through the same range read as any other offsets.
QString PaneAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) {
        return text(0, characterCount());
    }
    return QAccessibleWidget::text(type);
}

int PaneAccessible::characterCount() const {
    // What the view shows; appends still waiting come with the next insert event.
    return static_cast<int>(PaneParts::ShownLength(*Pane()));
}

// Both ends are clamped, and the end never falls below the start: with 10 characters, (5, 2) gives
// start 5 and end 5, an empty string, and (-3, 4) gives the first four.
QString PaneAccessible::text(int startOffset, int endOffset) const {
    const int count = characterCount();
    const int start = std::clamp(startOffset, 0, count);
    const int end = std::clamp(endOffset, start, count);
    return PaneParts::Editor(*Pane()).Text().Mid(start, end - start);
}

// The pane has at most one selection, index 0; any other index, or no selection, reports 0 to 0.
void PaneAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex == 0 && Pane()->SelLength() > 0) {
        *startOffset = Pane()->SelStart();
        *endOffset = Pane()->SelStart() + Pane()->SelLength();
    }
}

int PaneAccessible::selectionCount() const {
    return Pane()->SelLength() > 0 ? 1 : 0;
}

// With a single selection, adding one replaces whatever was selected.
void PaneAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

// Moving the caret to where it already is, without extending, drops the selection and leaves the
// caret in place.
void PaneAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        PaneParts::Editor(*Pane()).MoveCursor(Pane()->CursorPosition(), false);
    }
}

// The first move sets the anchor at startOffset; the second extends from it, so the caret ends at
// endOffset.
void PaneAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    PaneParts::Editor(*Pane()).MoveCursor(startOffset, false);
    PaneParts::Editor(*Pane()).MoveCursor(endOffset, true);
}

int PaneAccessible::cursorPosition() const {
    return Pane()->CursorPosition();
}

void PaneAccessible::setCursorPosition(int position) {
    PaneParts::Editor(*Pane()).MoveCursor(position, false);
}

// The bounds of the unit of the given kind around offset, with offset first clamped to the text;
// the three text…Offset methods below all build on this.
void PaneAccessible::Unit(int offset, QAccessible::TextBoundaryType boundary, int* start,
                          int* end) const {
    const PaneText& model = PaneParts::Editor(*Pane()).Text();
    const int count = characterCount();
    offset = std::clamp(offset, 0, count);
    switch (boundary) {
    case QAccessible::CharBoundary: {
        // A CR LF is one character, as it is one step of the caret.
        const qsizetype at = model.ValidPosition(offset) == offset ? offset : offset - 1;
        *start = static_cast<int>(at);
        *end = static_cast<int>(std::min<qsizetype>(model.NextPosition(at), count));
        return;
    }
    // Words are found within one line, and WordAt's bounds, relative to the line, are shifted by
    // the line's start.
    case QAccessible::WordBoundary: {
        const qsizetype line = model.LineOf(offset);
        const qsizetype lineStart = model.LineStart(line);
        const QStringView text = model.LineText(line);
        const qsizetype column = offset - lineStart;
        if (column >= text.size()) {
            // At the line's end the unit is its line break.
            *start = static_cast<int>(model.LineEnd(line));
            *end = static_cast<int>(model.LineBreakEnd(line));
            return;
        }
        const auto [from, to] = WordAt(text, column);
        *start = static_cast<int>(lineStart + from);
        *end = static_cast<int>(lineStart + to);
        return;
    }
    // The whole text is one unit.
    case QAccessible::NoBoundary:
        *start = 0;
        *end = count;
        return;
    // Sentences and paragraphs are given as lines, like any boundary type not handled above.
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
    default: {
        // A line with its line break, so that the lines put together make the text.
        const qsizetype line = model.LineOf(offset);
        *start = static_cast<int>(model.LineStart(line));
        *end = static_cast<int>(std::min<qsizetype>(model.LineBreakEnd(line), count));
        return;
    }
    }
}

QString PaneAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
    Unit(offset, boundaryType, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

// The unit before is the one that holds the position just before this unit's start; when this unit
// starts at 0 there is none, reported as -1 to -1 with an empty string.
QString PaneAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    int start = 0;
    int end = 0;
    Unit(offset, boundaryType, &start, &end);
    if (start <= 0) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    Unit(start - 1, boundaryType, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

// The unit after starts where this one ends; when that end is the text's end there is none,
// reported as -1 to -1.
QString PaneAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    int start = 0;
    int end = 0;
    Unit(offset, boundaryType, &start, &end);
    if (end >= characterCount()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    Unit(end, boundaryType, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

// A character is as wide as the step to the next caret position when both carets are on one row;
// across a row break it is 1 pixel wide, and never narrower. The rect is given in screen
// coordinates.
QRect PaneAccessible::characterRect(int offset) const {
    RichTextPane* pane = Pane();
    const QRect caret = PaneParts::CursorRect(*pane, offset);
    const QRect next =
        PaneParts::CursorRect(*pane, PaneParts::Editor(*pane).Text().NextPosition(offset));
    const int width = next.top() == caret.top() ? std::max(1, next.left() - caret.left()) : 1;
    const QRect rect(caret.topLeft(), QSize(width, caret.height()));
    return rect.translated(pane->viewport()->mapToGlobal(QPoint(0, 0)));
}

// The point comes in screen coordinates; one outside the viewport holds no character and gives -1.
int PaneAccessible::offsetAtPoint(const QPoint& point) const {
    RichTextPane* pane = Pane();
    const QPoint local = pane->viewport()->mapFromGlobal(point);
    if (!pane->viewport()->rect().contains(local)) {
        return -1;
    }
    return static_cast<int>(PaneParts::PositionAt(*pane, local));
}

void PaneAccessible::scrollToSubstring(int startIndex, int endIndex) {
    PaneParts::ScrollToShow(*Pane(), startIndex, endIndex);
}

QString PaneAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // Plain text: one run without attributes.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

// A disabled pane ignores edits asked for through accessibility, with no error reported.
void PaneAccessible::deleteText(int startOffset, int endOffset) {
    if (Pane()->isEnabled()) {
        PaneParts::EditByUser(*Pane(), startOffset, endOffset, QString());
    }
}

// Inserted text has its line breaks turned into the pane's own, as a paste's are, so that a CR LF
// stays one caret step.
void PaneAccessible::insertText(int offset, const QString& text) {
    if (Pane()->isEnabled()) {
        PaneParts::EditByUser(*Pane(), offset, offset, WithPaneLineBreaks(text));
    }
}

void PaneAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    if (Pane()->isEnabled()) {
        PaneParts::EditByUser(*Pane(), startOffset, endOffset, WithPaneLineBreaks(text));
    }
}

} // namespace quillon
