#include "pane/panetext.h"

#include <algorithm>

namespace quillon {

void PaneText::Reserve(qsizetype size) {
    m_text.reserve(size);
}

void PaneText::SetText(const QString& text) {
    m_text = text;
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
    const qsizetype size = m_text.size();
    m_text += piece;
    // A CR at the end was taken for a line break of its own; with this LF it is one CR LF,
    // and the empty line after it starts one unit later.
    if (m_scanned == size && size > 0 && m_text.at(size - 1) == u'\r' && piece.at(0) == u'\n') {
        m_starts.back() = size + 1;
        m_scanned = size + 1;
    }
}

void PaneText::Scan() const {
    const qsizetype size = m_text.size();
    if (m_scanned >= size) {
        return;
    }
    const char16_t* text = reinterpret_cast<const char16_t*>(m_text.constData());
    auto lineEnded = [this](qsizetype end, qsizetype next) {
        const qsizetype length = end - m_starts.back();
        if (length > m_longestLength) {
            m_longestLength = length;
            m_longestLine = static_cast<qsizetype>(m_starts.size()) - 1;
        }
        m_starts.push_back(next);
    };
    for (qsizetype i = m_scanned; i < size; ++i) {
        const char16_t c = text[i];
        // Nearly every character is neither CR nor LF; test that first.
        if (c > u'\r' || (c != u'\r' && c != u'\n')) {
            continue;
        }
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n') {
            lineEnded(i, i + 2);
            ++i;
        } else {
            lineEnded(i, i + 1);
        }
    }
    m_scanned = size;
    const qsizetype last = size - m_starts.back();
    if (last > m_longestLength) {
        m_longestLength = last;
        m_longestLine = static_cast<qsizetype>(m_starts.size()) - 1;
    }
}

bool PaneText::IsLineStart(qsizetype position) const {
    if (position <= 0 || position > m_text.size()) {
        return position == 0;
    }
    const QChar before = m_text.at(position - 1);
    if (before == u'\n') {
        return true;
    }
    return before == u'\r' && (position == m_text.size() || m_text.at(position) != u'\n');
}

void PaneText::Replace(qsizetype from, qsizetype to, const QString& text) {
    Scan();
    from = std::clamp<qsizetype>(from, 0, m_text.size());
    to = std::clamp<qsizetype>(to, from, m_text.size());
    const qsizetype delta = text.size() - (to - from);
    // In place: a replace that changes the length builds the whole string anew, which in a
    // text of a million lines costs more than a keystroke may.
    if (to > from) {
        m_text.remove(from, to - from);
    }
    if (!text.isEmpty()) {
        m_text.insert(from, text);
    }
    m_scanned = m_text.size();

    // Whether a position starts a line depends on the unit before it and the unit at it, so
    // only positions from `from` to the end of the new part can change.
    const qsizetype first = std::max<qsizetype>(from, 1);
    const qsizetype newEnd = from + text.size();
    const auto begin = std::lower_bound(m_starts.begin(), m_starts.end(), first);
    const auto end = std::upper_bound(begin, m_starts.end(), to);
    const qsizetype removedLines = end - begin;
    std::for_each(end, m_starts.end(), [delta](qsizetype& start) { start += delta; });
    std::vector<qsizetype> added;
    for (qsizetype p = first; p <= newEnd; ++p) {
        if (IsLineStart(p)) {
            added.push_back(p);
        }
    }
    const qsizetype firstChanged = begin - m_starts.begin();
    m_starts.insert(m_starts.erase(begin, end), added.begin(), added.end());

    const qsizetype lineDelta = static_cast<qsizetype>(added.size()) - removedLines;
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
        return m_text.size();
    }
    return m_starts[static_cast<std::size_t>(std::max<qsizetype>(line + 1, 0))];
}

qsizetype PaneText::LineEnd(qsizetype line) const {
    const qsizetype next = LineBreakEnd(line);
    if (line + 1 >= LineCount()) {
        return next;
    }
    const bool crLf = next >= 2 && m_text.at(next - 1) == u'\n' && m_text.at(next - 2) == u'\r';
    return next - (crLf ? 2 : 1);
}

QStringView PaneText::LineText(qsizetype line) const {
    const qsizetype start = LineStart(line);
    return QStringView(m_text).mid(start, LineEnd(line) - start);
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

qsizetype PaneText::ValidPosition(qsizetype position) const {
    const qsizetype size = m_text.size();
    position = std::clamp<qsizetype>(position, 0, size);
    if (position > 0 && position < size) {
        const QChar before = m_text.at(position - 1);
        const QChar at = m_text.at(position);
        if ((before == u'\r' && at == u'\n') || (before.isHighSurrogate() && at.isLowSurrogate())) {
            ++position;
        }
    }
    return position;
}

qsizetype PaneText::OutsideLineBreak(qsizetype position) const {
    const qsizetype size = m_text.size();
    position = std::clamp<qsizetype>(position, 0, size);
    if (position > 0 && position < size && m_text.at(position - 1) == u'\r' &&
        m_text.at(position) == u'\n') {
        ++position;
    }
    return position;
}

qsizetype PaneText::NextPosition(qsizetype position) const {
    position = ValidPosition(position);
    const qsizetype size = m_text.size();
    if (position >= size) {
        return size;
    }
    return ValidPosition(position + 1);
}

qsizetype PaneText::PreviousPosition(qsizetype position) const {
    position = ValidPosition(position);
    if (position <= 0) {
        return 0;
    }
    const QChar last = m_text.at(position - 1);
    if (position >= 2) {
        const QChar before = m_text.at(position - 2);
        if ((before == u'\r' && last == u'\n') ||
            (before.isHighSurrogate() && last.isLowSurrogate())) {
            return position - 2;
        }
    }
    return position - 1;
}

QString WithPaneLineBreaks(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace quillon
