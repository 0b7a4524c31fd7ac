#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace quillon {

// The pane's text exactly as it was given, with where each of its lines starts. CR LF, a lone
// CR and a lone LF each end one line; every other character, U+2028 and U+2029 included, is
// part of a line. Positions count UTF-16 units of Text().
//
// Line starts are found lazily, so a pane that only collects text (the hidden copy) pays for
// the string alone; once found they are kept up to date piece by piece.
class PaneText {
public:
    const QString& Text() const { return m_text; }
    qsizetype Length() const { return m_text.size(); }

    void Reserve(qsizetype size);
    void SetText(const QString& text);
    // Costs the length of the piece, however long the text already is.
    void Append(QStringView piece);
    // Replaces [from, to) by `text`.
    void Replace(qsizetype from, qsizetype to, const QString& text);

    qsizetype LineCount() const;
    qsizetype LineStart(qsizetype line) const;
    // Where the line's characters end, before its line break.
    qsizetype LineEnd(qsizetype line) const;
    // Where the next line starts, or the text's end for the last line.
    qsizetype LineBreakEnd(qsizetype line) const;
    QStringView LineText(qsizetype line) const;
    qsizetype LineOf(qsizetype position) const;
    // The line with the most characters seen so far; an edit that shortens it may leave it
    // standing, which is fine for sizing a scroll range.
    qsizetype LongestLine() const;

    // A position that can hold the caret: never between a CR and its LF, nor between the two
    // halves of a surrogate pair. One inside moves to after the pair.
    qsizetype ValidPosition(qsizetype position) const;
    // The same, but a position inside a surrogate pair stays where it is.
    qsizetype OutsideLineBreak(qsizetype position) const;
    qsizetype NextPosition(qsizetype position) const;
    qsizetype PreviousPosition(qsizetype position) const;
    bool IsLineStart(qsizetype position) const;

private:
    void Scan() const;
    void Forget();

    QString m_text;
    // Start of each line found so far; the first is always 0.
    mutable std::vector<qsizetype> m_starts{0};
    // How far the text has been scanned for line starts.
    mutable qsizetype m_scanned = 0;
    mutable qsizetype m_longestLine = 0;
    mutable qsizetype m_longestLength = 0;
};

// Line breaks as the pane keeps them, whatever a user or a tool hands in: every CR LF, lone CR
// and lone LF becomes CR LF.
QString WithPaneLineBreaks(QString text);

} // namespace quillon
