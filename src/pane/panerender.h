// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "pane/layoutcache.h"

#include <QFont>

class QPainter;
class QPaintDevice;

namespace quillon {

class PaneText;
class RichTextPane;

// A rectangle in twips on the printer surface.
struct TwipsRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// Text positions in UTF-16 units of the pane's Text(), a CR LF counting two. cpMax -1 means
// the end of the text.
struct CharRange {
    int cpMin = 0;
    int cpMax = 0;
};

// What to render where: hdc draws, hdcTarget measures (normally the same painter).
struct FormatRange {
    QPainter* hdc = nullptr;
    QPainter* hdcTarget = nullptr;
    TwipsRect rc;
    TwipsRect rcPage;
    CharRange chrg;
};

// A pane's text rendered onto printer pages: what the pane answers to the text length and
// format range requests of printing. The lines are laid out for the page's device and width
// in a layout cache of their own, line by line as the pages need them, and kept for the pages
// that follow until the release.
class PaneRenderer {
public:
    // The pane's text in the pane's font.
    explicit PaneRenderer(const RichTextPane& pane);
    // A text that no pane holds, in the font a pane would draw it with.
    PaneRenderer(const PaneText& text, const QFont& font);

    // The text length, counted the way Format() counts positions.
    int TextLength() const;

    // Renders (render true) or only measures (render false) the text of range->chrg into
    // range->rc, wrapping lines at the width of rc, and returns the position of the first
    // character that did not fit. A call with render false and no range releases the layouts.
    int Format(bool render, const FormatRange* range);

    const LayoutCache& Layouts() const { return m_layouts; }

private:
    const PaneText& m_text;
    QFont m_font;
    LayoutCache m_layouts;
    // The text's revision the layouts were made from.
    quint64 m_revision = 0;
    const QPaintDevice* m_device = nullptr;
    int m_dpiX = 0;
    double m_tabStopDistance = 0;
};

} // namespace quillon
