// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "pane/layoutcache.h"
#include "pane/paneeditor.h"
#include "pane/richtextpane.h"

#include <QRect>

class QMenu;

namespace quillon {

// What the pane's own room and its tests reach of a RichTextPane beyond its public face: the
// editing model, the layouts of the lines in sight and the view's geometry. Other rooms use the
// public face.
class PaneParts {
public:
    static PaneEditor& Editor(RichTextPane& pane) { return pane.m_editor; }
    static const PaneEditor& Editor(const RichTextPane& pane) { return pane.m_editor; }
    static LayoutCache& Layouts(RichTextPane& pane) { return pane.m_layouts; }

    // How much of the text the view shows; appends still waiting are not part of it.
    static qsizetype ShownLength(const RichTextPane& pane) { return pane.m_shownLength; }
    static qsizetype ShownLineCount(const RichTextPane& pane) { return pane.m_shownLines; }
    // A shown line as the view draws it: controls as visible symbols.
    static QString ShownLine(const RichTextPane& pane, qsizetype line) {
        return ShownText(pane.m_editor.Text().LineText(line));
    }
    static QRect CursorRect(const RichTextPane& pane, qsizetype position) {
        return pane.CursorRect(position);
    }
    static qsizetype PositionAt(const RichTextPane& pane, const QPoint& point) {
        return pane.PositionAt(point);
    }
    static void ScrollToShow(RichTextPane& pane, qsizetype from, qsizetype to) {
        pane.ScrollToShow(from, to);
    }
    // An edit as the user's: undoable, and the view follows the caret.
    static void EditByUser(RichTextPane& pane, qsizetype from, qsizetype to, const QString& text) {
        pane.EditByUser(from, to, text);
    }
    static QMenu* CreateContextMenu(RichTextPane& pane, QWidget* parent = nullptr) {
        return pane.CreateContextMenu(parent);
    }
};

} // namespace quillon
