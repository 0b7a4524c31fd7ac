// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shared/replaceable.h"

#include <QAccessibleWidget>

namespace quillon {

class RichTextPane;

// What assistive tools see of the pane: an editable text whose characters, lines, caret and
// selection they can read and change. Positions count UTF-16 units of the pane's text as far
// as the view shows it.
class PaneAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit PaneAccessible(RichTextPane* pane);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    RichTextPane* Pane() const;
    // The unit of `boundary` that holds `offset`, as [start, end).
    void Unit(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const;
};

// Makes the pane's accessible interface the one Qt hands out for every pane; once is enough.
void InstallPaneAccessibility();

// Whether anybody listens to what panes announce: an assistive tool or an observer. Events are
// only built when somebody does.
bool PaneAnnouncementsWanted();
// Hands a pane's event to the assistive tools and to the observer.
void Announce(QAccessibleEvent& event);
// A listener besides the assistive tools, such as a recorder.
using PaneEventObserver = void (*)(QAccessibleEvent* event);
Replaceable<PaneEventObserver>& PaneEventService();

} // namespace quillon
