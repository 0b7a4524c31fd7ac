// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "pane/panetext.h"

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <map>
#include <memory>
#include <vector>

class QPaintDevice;

namespace quillon {

// How the lines of one cache are laid out.
struct LineFormat {
    // As LetterByLetter() makes it.
    QFont font;
    // Measures the glyphs: the view's viewport or the printer's page.
    const QPaintDevice* device = nullptr;
    // In the device's units, as QTextOption takes it.
    double tabStopDistance = 80;
    // Lines wrap at this width; 0 lays each line out in one row, long ones in parts.
    double wrapWidth = 0;
    // Controls and separators are drawn as visible symbols (on screen), or as they are (paper).
    bool showControls = false;

    bool operator==(const LineFormat& other) const;
};

// The pane's font as its text is drawn, on screen and on paper: letter by letter, without
// ligatures, and otherwise as wide as `font`.
QFont LetterByLetter(const QFont& font);

// A line as the view draws it: controls turned into visible symbols, one unit for one, so that
// positions in the line stay those of the text.
QString ShownText(QStringView line);

// The laid-out lines of a pane's text, for one device and format: the view keeps one for the
// lines in sight and the printer one for the page it prints. Shaping is the dearest part of
// drawing a line, so a line keeps its layout for as long as its text is what it was, whatever
// edits and appends move it about. Its owner says which lines an edit touched (TextChanged) and
// when the whole text was replaced (Clear); a line whose length changed otherwise, as the last
// one does by appends, is laid out anew.
//
// An unwrapped line longer than a few thousand units is laid out in parts, and only the parts
// in sight are shaped: a part's x comes from the widths of the parts before it, measured where
// they were shaped and estimated from the font where not yet.
class LayoutCache {
public:
    explicit LayoutCache(const PaneText& text);
    ~LayoutCache();
    LayoutCache(const LayoutCache&) = delete;
    LayoutCache& operator=(const LayoutCache&) = delete;

    // Forgets every layout when the format differs from the one in use.
    void SetFormat(const LineFormat& format);
    const LineFormat& Format() const { return m_format; }

    void Clear();
    // The lines the text's last change touched.
    void TextChanged(const LineChange& change);

    // A laid-out part of a line: `column` is where it starts in the line, and its one row (when
    // unwrapped) stands at its x in the line.
    struct Part {
        const QTextLayout* layout = nullptr;
        qsizetype column = 0;
    };
    // The part that holds the column (a line's end belongs to its last part).
    Part PartAt(qsizetype line, qsizetype column);
    // The parts that reach into [left, right) of the line's row, left to right.
    std::vector<Part> PartsBetween(qsizetype line, double left, double right);
    // The part that holds the column, laid out anew with `preedit` (what an input method is
    // composing) shown at the column.
    std::unique_ptr<QTextLayout> Composed(qsizetype line, qsizetype column, const QString& preedit);

    // The x of a caret position in the line's row; the column nearest to an x.
    double X(qsizetype line, qsizetype column);
    qsizetype Column(qsizetype line, double x);
    double Width(qsizetype line);

    // Lines outside [first, last] may give up their layouts.
    void Trim(qsizetype first, qsizetype last);

    // How many layouts the cache has made since it was made; what a working cache keeps low.
    qsizetype LayoutsMade() const { return m_layoutsMade; }

private:
    struct LaidPart {
        std::unique_ptr<QTextLayout> layout;
        // The x it stands at, and whether its TABs were set for that x.
        double x = 0;
        bool hasTabs = false;
    };
    struct Entry {
        // The line's length when it was last laid out; another length means other text.
        qsizetype length = -1;
        // Each part's width; negative where it was never shaped.
        std::vector<double> widths;
        // The width of one unit in the parts not shaped yet.
        double unitWidth = 1;
        std::map<qsizetype, LaidPart> parts;
    };

    Entry& EntryOf(qsizetype line);
    qsizetype PartCount(QStringView text) const;
    qsizetype PartOf(qsizetype line, const Entry& entry, qsizetype column) const;
    double PartX(const Entry& entry, qsizetype part) const;
    double PartWidth(const Entry& entry, qsizetype part) const;
    // The part that holds x, shaped, so that its width is the measured one.
    qsizetype PartAtX(qsizetype line, Entry& entry, double x);
    const QTextLayout& Laid(qsizetype lineIndex, Entry& entry, qsizetype part);
    std::unique_ptr<QTextLayout> LayOut(const QString& text, double x, bool* hasTabs = nullptr,
                                        const QString& preedit = {}, qsizetype preeditAt = 0);

    const PaneText& m_text;
    LineFormat m_format;
    double m_averageWidth = 1;
    // How wide the parts of long lines shaped so far came out, for guessing the others.
    double m_shapedWidth = 0;
    qsizetype m_shapedUnits = 0;
    std::map<qsizetype, Entry> m_lines;
    qsizetype m_layoutsMade = 0;
};

} // namespace quillon
