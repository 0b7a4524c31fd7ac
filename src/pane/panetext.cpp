// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/panetext.h"

#include <algorithm>

namespace quillon {
namespace {

// Pieces smaller than this are joined with their neighbours after an edit.
constexpr qsizetype kSmallPiece = 64 * 1024;
// An edit moves at most this much of a piece in place; behind a farther point it copies the
// lines it touches into a piece of their own instead.
constexpr qsizetype kInPlaceTail = 1024 * 1024;
// An inserted text this long keeps its own string: the lines inside it become a slice of it.
constexpr qsizetype kSharedInsert = 1024 * 1024;

bool IsBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

} // namespace

const char16_t* PaneText::Piece::Data() const {
    return reinterpret_cast<const char16_t*>(buffer.constData()) + offset;
}

// ---- the characters ------------------------------------------------------------------------

QString PaneText::Text() const {
    if (m_pieces.size() == 1 && m_pieces.front().offset == 0 &&
        m_pieces.front().length == m_pieces.front().buffer.size()) {
        return m_pieces.front().buffer;
    }
    QString text;
    text.reserve(m_length);
    for (const Piece& piece : m_pieces) {
        text.append(QStringView(piece.Data(), piece.length));
    }
    return text;
}

QString PaneText::Mid(qsizetype from, qsizetype length) const {
    QString text;
    AppendTo(text, from, length);
    return text;
}

void PaneText::AppendTo(QString& text, qsizetype from, qsizetype length) const {
    from = std::clamp<qsizetype>(from, 0, m_length);
    const qsizetype to =
        std::clamp<qsizetype>(from + std::max<qsizetype>(length, 0), from, m_length);
    text.reserve(text.size() + (to - from));
    for (std::size_t i = from < to ? PieceAt(from) : m_pieces.size(); i < m_pieces.size(); ++i) {
        const Piece& piece = m_pieces[i];
        if (piece.start >= to) {
            break;
        }
        const qsizetype first = std::max(from, piece.start);
        const qsizetype last = std::min(to, piece.start + piece.length);
        text.append(QStringView(piece.Data() + (first - piece.start), last - first));
    }
}

QChar PaneText::At(qsizetype position) const {
    if (position < 0 || position >= m_length) {
        return QChar();
    }
    const Piece& piece = m_pieces[PieceAt(position)];
    return QChar(piece.Data()[position - piece.start]);
}

std::size_t PaneText::PieceAt(qsizetype position) const {
    const auto after =
        std::upper_bound(m_pieces.begin(), m_pieces.end(), position,
                         [](qsizetype p, const Piece& piece) { return p < piece.start; });
    return after == m_pieces.begin() ? 0 : static_cast<std::size_t>(after - m_pieces.begin()) - 1;
}

void PaneText::RenumberFrom(std::size_t index) {
    qsizetype start = index == 0 ? 0 : m_pieces[index - 1].start + m_pieces[index - 1].length;
    for (std::size_t i = index; i < m_pieces.size(); ++i) {
        m_pieces[i].start = start;
        start += m_pieces[i].length;
    }
    m_length = start;
}

// ---- setting and appending -----------------------------------------------------------------

void PaneText::SetText(const QString& text) {
    m_pieces.clear();
    if (!text.isEmpty()) {
        m_pieces.push_back({text, 0, text.size(), 0});
    }
    m_length = text.size();
    ++m_revision;
    Forget();
}

void PaneText::Forget() {
    m_starts.assign(1, 0);
    m_scanned = 0;
    m_longestLine = 0;
    m_longestLength = 0;
}

void PaneText::Append(QStringView piece) {
    if (piece.isEmpty()) {
        return;
    }
    const qsizetype size = m_length;
    const bool endsInCr = size > 0 && At(size - 1) == u'\r';
    Piece* last = m_pieces.empty() ? nullptr : &m_pieces.back();
    if (last != nullptr && last->buffer.isDetached()) {
        // Ours alone: grow it where it stands.
        last->buffer.truncate(last->offset + last->length);
        last->buffer.append(piece);
        last->length += piece.size();
    } else {
        // Shared with a caller of Text() or with another piece: the last line moves into a
        // piece of its own, so that the shared string is never copied whole.
        Scan();
        const qsizetype lineStart = m_starts.back();
        QString grown;
        grown.reserve(size - lineStart + piece.size());
        AppendTo(grown, lineStart, size - lineStart);
        grown.append(piece);
        if (last != nullptr) {
            last->length = lineStart - last->start;
            if (last->length == 0) {
                m_pieces.pop_back();
            }
        }
        m_pieces.push_back({grown, 0, grown.size(), lineStart});
        m_length = size + piece.size();
        MergeSmallNeighbours(m_pieces.size() - 1);
    }
    m_length = size + piece.size();
    ++m_revision;
    // A CR at the end was taken for a line break of its own; with this LF it is one CR LF, and
    // the empty line after it starts one unit later.
    if (m_scanned == size && endsInCr && piece.at(0) == u'\n') {
        m_starts.back() = size + 1;
        m_scanned = size + 1;
    }
}

// ---- lines ---------------------------------------------------------------------------------

void PaneText::Scan() const {
    if (m_scanned >= m_length) {
        return;
    }
    auto lineEnded = [this](qsizetype end, qsizetype next) {
        const qsizetype length = end - m_starts.back();
        if (length > m_longestLength) {
            m_longestLength = length;
            m_longestLine = static_cast<qsizetype>(m_starts.size()) - 1;
        }
        m_starts.push_back(next);
    };
    qsizetype position = m_scanned;
    for (std::size_t p = PieceAt(position); p < m_pieces.size(); ++p) {
        const Piece& piece = m_pieces[p];
        const char16_t* text = piece.Data();
        qsizetype i = position - piece.start;
        for (; i < piece.length; ++i) {
            const char16_t c = text[i];
            // Nearly every character is neither CR nor LF; test that first.
            if (c > u'\r' || !IsBreak(c)) {
                continue;
            }
            const qsizetype at = piece.start + i;
            // The LF of a CR LF may begin the next piece; the skip then carries over.
            if (c == u'\r' && at + 1 < m_length && At(at + 1) == u'\n') {
                lineEnded(at, at + 2);
                ++i;
            } else {
                lineEnded(at, at + 1);
            }
        }
        position = piece.start + i;
    }
    m_scanned = m_length;
    const qsizetype last = m_length - m_starts.back();
    if (last > m_longestLength) {
        m_longestLength = last;
        m_longestLine = static_cast<qsizetype>(m_starts.size()) - 1;
    }
}

qsizetype PaneText::LineCount() const {
    Scan();
    return static_cast<qsizetype>(m_starts.size());
}

qsizetype PaneText::LineStart(qsizetype line) const {
    Scan();
    return m_starts[static_cast<std::size_t>(std::clamp<qsizetype>(line, 0, LineCount() - 1))];
}

qsizetype PaneText::LineBreakEnd(qsizetype line) const {
    Scan();
    if (line + 1 >= LineCount()) {
        return m_length;
    }
    return m_starts[static_cast<std::size_t>(std::max<qsizetype>(line + 1, 0))];
}

qsizetype PaneText::LineEnd(qsizetype line) const {
    const qsizetype next = LineBreakEnd(line);
    if (line + 1 >= LineCount()) {
        return next;
    }
    const bool crLf = next >= 2 && At(next - 1) == u'\n' && At(next - 2) == u'\r';
    return next - (crLf ? 2 : 1);
}

QStringView PaneText::LineText(qsizetype line) const {
    const qsizetype start = LineStart(line);
    const qsizetype end = LineEnd(line);
    if (start >= end) {
        return {};
    }
    // No line's characters reach over the end of a piece.
    const Piece& piece = m_pieces[PieceAt(start)];
    return QStringView(piece.Data() + (start - piece.start), end - start);
}

qsizetype PaneText::LineOf(qsizetype position) const {
    Scan();
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    return std::max<qsizetype>(it - m_starts.begin() - 1, 0);
}

qsizetype PaneText::LongestLine() const {
    Scan();
    return m_longestLine;
}

// ---- editing -------------------------------------------------------------------------------

std::vector<qsizetype> PaneText::LineStartsIn(QStringView text) {
    std::vector<qsizetype> starts;
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    // Position p begins a line when the unit before it ends one; the units at p - 1 and p are
    // both inside the text from p = 2 to size - 1 (the first and the last depend on what stands
    // around it).
    for (qsizetype q = 1; q + 1 < size; ++q) {
        const char16_t c = data[q];
        if (c > u'\r' || !IsBreak(c)) {
            continue;
        }
        if (c == u'\r' && data[q + 1] == u'\n') {
            continue;
        }
        starts.push_back(q + 1);
    }
    return starts;
}

LineChange PaneText::Replace(qsizetype from, qsizetype to, const QString& text,
                             const std::vector<qsizetype>* textLineStarts) {
    Scan();
    from = std::clamp<qsizetype>(from, 0, m_length);
    to = std::clamp<qsizetype>(to, from, m_length);
    LineChange change;
    change.line = LineOf(from);
    change.column = from - LineStart(change.line);
    change.removed = LineOf(to) - change.line + 1;
    if (from == to && text.isEmpty()) {
        change.added = change.removed;
        return change;
    }

    if (text.size() < kSharedInsert || !InsertShared(from, to, text, textLineStarts)) {
        const std::size_t index = EditablePiece(from, to, text.size());
        ReplaceInPiece(index, from, to, text);
        UpdateLineStarts(from, to, text.size(), textLineStarts);
        MergeSmallNeighbours(index);
    }
    ++m_revision;
    change.added = LineOf(from + text.size()) - change.line + 1;
    return change;
}

std::size_t PaneText::EditablePiece(qsizetype from, qsizetype to, qsizetype inserted) {
    if (m_pieces.empty()) {
        m_pieces.push_back({QString(), 0, 0, 0});
        return 0;
    }
    const std::size_t first = PieceAt(from);
    const Piece& piece = m_pieces[first];
    const qsizetype pieceEnd = piece.start + piece.length;
    // The lines the edit touches: whole lines, so that no line ends up in two pieces.
    const qsizetype regionStart = LineStart(LineOf(from));
    const qsizetype regionEnd = LineBreakEnd(LineOf(to));
    if (to <= pieceEnd && piece.buffer.isDetached() &&
        pieceEnd - to <= std::max(kInPlaceTail, regionEnd - regionStart)) {
        return first;
    }

    // Lines are never split between pieces, so the region can be cut out without copying what
    // lies around it. The piece gets room for what the edit adds, so that it is copied once.
    QString lines;
    lines.reserve(regionEnd - regionStart + inserted + 64);
    AppendTo(lines, regionStart, regionEnd - regionStart);
    ReplacePieces(regionStart, regionEnd, {{lines, 0, lines.size(), 0}});
    return PieceAt(regionStart);
}

void PaneText::ReplaceInPiece(std::size_t index, qsizetype from, qsizetype to,
                              const QString& text) {
    Piece& piece = m_pieces[index];
    piece.buffer.truncate(piece.offset + piece.length);
    piece.buffer.replace(piece.offset + (from - piece.start), to - from, text);
    piece.length += text.size() - (to - from);
    if (piece.length == 0 && m_pieces.size() > 1) {
        m_pieces.erase(m_pieces.begin() + static_cast<std::ptrdiff_t>(index));
        RenumberFrom(std::min(index, m_pieces.size() - 1));
    } else {
        RenumberFrom(index);
    }
    m_scanned = m_length;
}

void PaneText::UpdateLineStarts(qsizetype from, qsizetype to, qsizetype inserted,
                                const std::vector<qsizetype>* textLineStarts) {
    const qsizetype delta = inserted - (to - from);
    // Whether a position starts a line depends on the unit before it and the unit at it, so
    // only positions from `from` to the end of the new part can change.
    const qsizetype first = std::max<qsizetype>(from, 1);
    const qsizetype newEnd = from + inserted;
    const auto begin = std::lower_bound(m_starts.begin(), m_starts.end(), first);
    const auto end = std::upper_bound(begin, m_starts.end(), to);
    const qsizetype removedLines = end - begin;
    std::for_each(end, m_starts.end(), [delta](qsizetype& start) { start += delta; });
    std::vector<qsizetype> added;
    if (textLineStarts && inserted >= 3) {
        // Only the edges of the new part are looked at; its inside is known.
        CollectLineStarts(first, from + 1, added);
        added.reserve(added.size() + textLineStarts->size() + 2);
        for (const qsizetype start : *textLineStarts) {
            added.push_back(from + start);
        }
        CollectLineStarts(newEnd, newEnd, added);
    } else {
        CollectLineStarts(first, newEnd, added);
    }
    const qsizetype firstChanged = begin - m_starts.begin();
    m_starts.insert(m_starts.erase(begin, end), added.begin(), added.end());

    const qsizetype lineDelta = static_cast<qsizetype>(added.size()) - removedLines;
    const qsizetype longestBefore = m_longestLength;
    if (m_longestLine >= firstChanged + removedLines) {
        m_longestLine += lineDelta;
    }
    m_longestLine = std::clamp<qsizetype>(m_longestLine, 0, LineCount() - 1);
    m_longestLength = LineEnd(m_longestLine) - LineStart(m_longestLine);
    const qsizetype lastChanged = std::min(LineOf(newEnd) + 1, LineCount());
    for (qsizetype line = std::max<qsizetype>(firstChanged - 1, 0); line < lastChanged; ++line) {
        const qsizetype length = LineEnd(line) - LineStart(line);
        if (length > m_longestLength) {
            m_longestLength = length;
            m_longestLine = line;
        }
    }
    if (m_longestLength < longestBefore) {
        // The longest line got shorter or went: another may be the longest now.
        FindLongestLine();
    }
}

void PaneText::FindLongestLine() const {
    // A line's start-to-start distance is its length and at most two more for its break;
    // only lines that come that close can be the longest.
    qsizetype widest = m_length - m_starts.back();
    for (std::size_t i = 1; i < m_starts.size(); ++i) {
        widest = std::max(widest, m_starts[i] - m_starts[i - 1]);
    }
    m_longestLength = -1;
    const qsizetype count = static_cast<qsizetype>(m_starts.size());
    for (qsizetype line = 0; line < count; ++line) {
        const qsizetype next = line + 1 < count ? m_starts[line + 1] : m_length;
        if (next - m_starts[line] + 2 < widest) {
            continue;
        }
        const qsizetype length = LineEnd(line) - m_starts[line];
        if (length > m_longestLength) {
            m_longestLength = length;
            m_longestLine = line;
        }
    }
}

void PaneText::CollectLineStarts(qsizetype first, qsizetype last,
                                 std::vector<qsizetype>& starts) const {
    // A position starts a line when the unit before it ends one: position p looks at unit p - 1
    // and, after a CR, at unit p.
    const qsizetype from = std::max<qsizetype>(first, 1) - 1;
    const qsizetype to = std::min(last, m_length) - 1;
    for (std::size_t i = from <= to ? PieceAt(from) : m_pieces.size(); i < m_pieces.size(); ++i) {
        const Piece& piece = m_pieces[i];
        const char16_t* text = piece.Data();
        const qsizetype end = std::min(to + 1, piece.start + piece.length);
        for (qsizetype q = std::max(from, piece.start); q < end; ++q) {
            const char16_t c = text[q - piece.start];
            if (c > u'\r' || !IsBreak(c)) {
                continue;
            }
            if (c == u'\r') {
                const qsizetype next = q + 1;
                const char16_t after = next < piece.start + piece.length ? text[next - piece.start]
                                                                         : At(next).unicode();
                if (next < m_length && after == u'\n') {
                    continue;
                }
            }
            starts.push_back(q + 1);
        }
        if (end > to) {
            break;
        }
    }
}

void PaneText::ReplacePieces(qsizetype from, qsizetype to, std::vector<Piece> middle) {
    // [from, to) lie on piece borders or inside pieces, where they can be cut without copying.
    const std::size_t first = PieceAt(from);
    const std::size_t last = PieceAt(std::max(to - 1, from));
    const Piece head = m_pieces[first];
    const Piece tail = m_pieces[last];
    std::vector<Piece> replacement;
    if (from > head.start) {
        replacement.push_back({head.buffer, head.offset, from - head.start, head.start});
    }
    for (Piece& piece : middle) {
        replacement.push_back(std::move(piece));
    }
    const qsizetype tailEnd = tail.start + tail.length;
    if (to < tailEnd) {
        replacement.push_back({tail.buffer, tail.offset + (to - tail.start), tailEnd - to, to});
    }
    const auto begin = m_pieces.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = m_pieces.begin() + static_cast<std::ptrdiff_t>(last) + 1;
    m_pieces.insert(m_pieces.erase(begin, end), replacement.begin(), replacement.end());
    RenumberFrom(first);
}

bool PaneText::InsertShared(qsizetype from, qsizetype to, const QString& text,
                            const std::vector<qsizetype>* textLineStarts) {
    if (m_pieces.empty()) {
        m_pieces.push_back({text, 0, text.size(), 0});
        m_length = text.size();
    } else {
        // The lines of the text between its first and its last line break are whole lines of
        // the result: they stay in the caller's string. What comes before and after them joins
        // the rest of the lines the edit touches, in pieces of their own.
        const qsizetype regionStart = LineStart(LineOf(from));
        const qsizetype regionEnd = LineBreakEnd(LineOf(to));
        const qsizetype size = text.size();
        qsizetype shareFrom = 0;
        qsizetype shareTo = size;
        if (from > regionStart || to < regionEnd) {
            qsizetype firstBreak = 0;
            while (firstBreak < size && !IsBreak(text.at(firstBreak).unicode())) {
                ++firstBreak;
            }
            if (firstBreak == size) {
                return false;
            }
            qsizetype lastBreak = size - 1;
            while (!IsBreak(text.at(lastBreak).unicode())) {
                --lastBreak;
            }
            const bool crLf = text.at(firstBreak) == u'\r' && firstBreak + 1 < size &&
                              text.at(firstBreak + 1) == u'\n';
            shareFrom = from > regionStart ? firstBreak + (crLf ? 2 : 1) : 0;
            shareTo = to < regionEnd ? lastBreak + 1 : size;
            if (shareTo - shareFrom < kSharedInsert / 2) {
                return false;
            }
        }
        std::vector<Piece> middle;
        QString head = Mid(regionStart, from - regionStart);
        head.append(QStringView(text).left(shareFrom));
        if (!head.isEmpty()) {
            middle.push_back({head, 0, head.size(), 0});
        }
        middle.push_back({text, shareFrom, shareTo - shareFrom, 0});
        QString tail = text.mid(shareTo);
        AppendTo(tail, to, regionEnd - to);
        if (!tail.isEmpty()) {
            middle.push_back({tail, 0, tail.size(), 0});
        }
        ReplacePieces(regionStart, regionEnd, std::move(middle));
    }
    m_scanned = m_length;
    UpdateLineStarts(from, to, text.size(), textLineStarts);
    for (qsizetype position : {from, from + text.size()}) {
        MergeSmallNeighbours(PieceAt(std::min(position, std::max<qsizetype>(m_length - 1, 0))));
    }
    return true;
}

void PaneText::MergeSmallNeighbours(std::size_t index) {
    if (index >= m_pieces.size()) {
        return;
    }
    std::size_t first = index;
    std::size_t last = index;
    qsizetype size = m_pieces[index].length;
    while (first > 0 && size + m_pieces[first - 1].length <= kSmallPiece) {
        size += m_pieces[--first].length;
    }
    while (last + 1 < m_pieces.size() && size + m_pieces[last + 1].length <= kSmallPiece) {
        size += m_pieces[++last].length;
    }
    if (first == last) {
        return;
    }
    const qsizetype start = m_pieces[first].start;
    const QString joined = Mid(start, size);
    const auto begin = m_pieces.begin() + static_cast<std::ptrdiff_t>(first);
    m_pieces.erase(begin + 1, m_pieces.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    m_pieces[first] = {joined, 0, joined.size(), start};
}

// ---- positions -----------------------------------------------------------------------------

qsizetype PaneText::ValidPosition(qsizetype position) const {
    position = std::clamp<qsizetype>(position, 0, m_length);
    if (position > 0 && position < m_length) {
        const QChar before = At(position - 1);
        const QChar at = At(position);
        if ((before == u'\r' && at == u'\n') || (before.isHighSurrogate() && at.isLowSurrogate())) {
            ++position;
        }
    }
    return position;
}

qsizetype PaneText::OutsideLineBreak(qsizetype position) const {
    position = std::clamp<qsizetype>(position, 0, m_length);
    if (position > 0 && position < m_length && At(position - 1) == u'\r' && At(position) == u'\n') {
        ++position;
    }
    return position;
}

qsizetype PaneText::NextPosition(qsizetype position) const {
    position = ValidPosition(position);
    if (position >= m_length) {
        return m_length;
    }
    return ValidPosition(position + 1);
}

qsizetype PaneText::PreviousPosition(qsizetype position) const {
    position = ValidPosition(position);
    if (position <= 0) {
        return 0;
    }
    const QChar last = At(position - 1);
    if (position >= 2) {
        const QChar before = At(position - 2);
        if ((before == u'\r' && last == u'\n') ||
            (before.isHighSurrogate() && last.isLowSurrogate())) {
            return position - 2;
        }
    }
    return position - 1;
}

QString WithPaneLineBreaks(const QString& text) {
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    // Most texts already have CR LF or no line break at all: they stay as they are, uncopied,
    // however long a paste is.
    qsizetype i = 0;
    for (; i < size; ++i) {
        const char16_t c = data[i];
        if (c > u'\r' || !IsBreak(c)) {
            continue;
        }
        if (c == u'\n' || i + 1 == size || data[i + 1] != u'\n') {
            break;
        }
        ++i;
    }
    if (i == size) {
        return text;
    }
    QString result;
    result.reserve(size + size / 16);
    result.append(QStringView(data, i));
    qsizetype copied = i;
    for (; i < size; ++i) {
        const char16_t c = data[i];
        if (c > u'\r' || !IsBreak(c)) {
            continue;
        }
        result.append(QStringView(data + copied, i - copied));
        result.append(u"\r\n");
        if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n') {
            ++i;
        }
        copied = i + 1;
    }
    result.append(QStringView(data + copied, size - copied));
    return result;
}

} // namespace quillon
