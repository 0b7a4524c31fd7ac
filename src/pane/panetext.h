// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace quillon {

// Which lines an edit touched: line `line` reads as before up to `column`; the old lines
// [line, line + removed) are now [line, line + added); every line after them reads as before.
struct LineChange {
    qsizetype line = 0;
    qsizetype column = 0;
    qsizetype removed = 0;
    qsizetype added = 0;
};

// The pane's text exactly as it was given, with where each of its lines starts. CR LF, a lone
// CR and a lone LF each end one line; every other character, U+2028 and U+2029 included, is
// part of a line. Positions count UTF-16 units of Text().
//
// The text is kept in pieces of whole lines, each a slice of a string that may be shared: a text
// that is only set and appended to is one piece, handed out by Text() without a copy; an edit
// copies only the lines it touches into a piece of their own and leaves the rest where it was,
// so a keystroke in the middle of a million lines moves no more than those lines. Line starts
// are found lazily, so a pane that only collects text (the hidden copy) pays for the string
// alone; once found they are kept up to date edit by edit.
class PaneText {
public:
    // The whole text: no copy while it is one piece, one copy after edits.
    QString Text() const;
    qsizetype Length() const { return m_length; }
    // The text of [from, from + length), clamped to the text.
    QString Mid(qsizetype from, qsizetype length) const;
    QChar At(qsizetype position) const;
    // Rises with every change; what was worked out from one revision is stale at another.
    quint64 Revision() const { return m_revision; }

    void SetText(const QString& text);
    // Costs the length of the piece, however long the text already is.
    void Append(QStringView piece);
    // Replaces [from, to) by `text`; costs the lines it touches, not the text after them.
    // textLineStarts, when given, are LineStartsIn(text), worked out beforehand (on another
    // thread for a long paste): the text is then not searched for its line breaks again.
    LineChange Replace(qsizetype from, qsizetype to, const QString& text,
                       const std::vector<qsizetype>* textLineStarts = nullptr);
    // The positions inside text, 2 to its length - 1, where a line begins whatever stands
    // around the text: those that text alone decides.
    static std::vector<qsizetype> LineStartsIn(QStringView text);

    qsizetype LineCount() const;
    qsizetype LineStart(qsizetype line) const;
    // Where the line's characters end, before its line break.
    qsizetype LineEnd(qsizetype line) const;
    // Where the next line starts, or the text's end for the last line.
    qsizetype LineBreakEnd(qsizetype line) const;
    // The line's characters without its line break, valid until the text changes.
    QStringView LineText(qsizetype line) const;
    qsizetype LineOf(qsizetype position) const;
    // The line with the most characters (the first of them, or another as long).
    qsizetype LongestLine() const;

    // A position that can hold the caret: never between a CR and its LF, nor between the two
    // halves of a surrogate pair. One inside moves to after the pair.
    qsizetype ValidPosition(qsizetype position) const;
    // The same, but a position inside a surrogate pair stays where it is.
    qsizetype OutsideLineBreak(qsizetype position) const;
    qsizetype NextPosition(qsizetype position) const;
    qsizetype PreviousPosition(qsizetype position) const;

private:
    // [offset, offset + length) of `buffer` holds the text from `start` on.
    struct Piece {
        QString buffer;
        qsizetype offset = 0;
        qsizetype length = 0;
        qsizetype start = 0;
        const char16_t* Data() const;
    };

    void Scan() const;
    void Forget();
    void AppendTo(QString& text, qsizetype from, qsizetype length) const;
    std::size_t PieceAt(qsizetype position) const;
    // Makes [from, to) part of one piece that only this text holds and that is cheap to edit.
    std::size_t EditablePiece(qsizetype from, qsizetype to, qsizetype inserted);
    void ReplaceInPiece(std::size_t index, qsizetype from, qsizetype to, const QString& text);
    // Puts a long inserted text in as a slice of its own string, where it can.
    bool InsertShared(qsizetype from, qsizetype to, const QString& text,
                      const std::vector<qsizetype>* textLineStarts);
    // Replaces the pieces of [from, to) by `middle`; the pieces' starts are set here.
    void ReplacePieces(qsizetype from, qsizetype to, std::vector<Piece> middle);
    void UpdateLineStarts(qsizetype from, qsizetype to, qsizetype inserted,
                          const std::vector<qsizetype>* textLineStarts = nullptr);
    // Looks at every line; for when the longest one got shorter.
    void FindLongestLine() const;
    // Adds the line starts among the positions [first, last], in order.
    void CollectLineStarts(qsizetype first, qsizetype last, std::vector<qsizetype>& starts) const;
    // Joins the piece with small neighbours, so that edits here and there leave few pieces.
    void MergeSmallNeighbours(std::size_t index);
    void RenumberFrom(std::size_t index);

    std::vector<Piece> m_pieces;
    qsizetype m_length = 0;
    quint64 m_revision = 0;
    // Start of each line found so far; the first is always 0.
    mutable std::vector<qsizetype> m_starts{0};
    // How far the text has been scanned for line starts.
    mutable qsizetype m_scanned = 0;
    mutable qsizetype m_longestLine = 0;
    mutable qsizetype m_longestLength = 0;
};

// Line breaks as the pane keeps them, whatever a user or a tool hands in: every CR LF, lone CR
// and lone LF becomes CR LF.
QString WithPaneLineBreaks(const QString& text);

} // namespace quillon
