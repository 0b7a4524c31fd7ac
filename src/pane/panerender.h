#pragma once

class QPainter;

namespace quillon {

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

// The pane's text length, counted the way the rendering counts positions.
int PaneTextLength(const RichTextPane& pane);

// Renders (render true) or only measures (render false) the text of range->chrg into
// range->rc in the pane's font, wrapping lines at the width of rc, and returns the position
// of the first character that did not fit. The pane's text is laid out once and the layout is
// kept for the following calls, until a call with render false and no range releases it.
int PaneFormatRange(RichTextPane& pane, bool render, const FormatRange* range);

// How many whole-text layouts the rendering has made in this process.
int PaneLayoutCount();

} // namespace quillon
