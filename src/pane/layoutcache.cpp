// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/layoutcache.h"

#include <QFontMetricsF>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

// No row is wider than this when a line is laid out unwrapped.
constexpr double kUnwrappedWidth = 1e7;
// Lines up to this long are laid out whole; longer ones in parts of kPartLength.
constexpr qsizetype kLongLine = 4096;
constexpr qsizetype kPartLength = 1024;
// A long line keeps at most this many shaped parts besides those in sight.
constexpr std::size_t kKeptParts = 24;
// An entry's length after an edit, until the line is next looked at.
constexpr qsizetype kEdited = -2;

// What the view draws for one character of a line. Controls would be drawn as nothing or
// break the line inside the layout (U+2028, U+2029); each becomes a visible symbol instead.
char16_t ShownChar(char16_t c) {
    if (c < 0x20 && c != u'\t') {
        return static_cast<char16_t>(0x2400 + c);
    }
    switch (c) {
    case 0x7F:
        return 0x2421;
    case 0x2028:
        return 0x21B5;
    case 0x2029:
        return 0x00B6;
    default:
        return c;
    }
}

// Where a part of a long line starts; never between the two halves of a surrogate pair.
qsizetype PartStart(QStringView text, qsizetype part) {
    if (part <= 0) {
        return 0;
    }
    const qsizetype start = part * kPartLength;
    if (start < text.size() && text.at(start).isLowSurrogate() &&
        text.at(start - 1).isHighSurrogate()) {
        return start + 1;
    }
    return std::min(start, text.size());
}

qsizetype PartEnd(QStringView text, qsizetype part, qsizetype count) {
    return part + 1 < count ? PartStart(text, part + 1) : text.size();
}

} // namespace

bool LineFormat::operator==(const LineFormat& other) const {
    return font == other.font && device == other.device &&
           tabStopDistance == other.tabStopDistance && wrapWidth == other.wrapWidth &&
           showControls == other.showControls;
}

QFont LetterByLetter(const QFont& font) {
    // A listing is data: "fi" in a name must stay two letters that a search finds, not turn
    // into one ligature glyph. Qt leaves ligatures out of Latin text whenever a letter spacing
    // is set, and a spacing of 100 percent keeps every advance and the kerning as they were, so
    // lines break where they did. Dropping all shaping instead would also drop the kerning and
    // move line breaks; scripts that need shaping to be legible keep it either way.
    QFont unshaped = font;
    if (unshaped.letterSpacing() == 0) {
        unshaped.setLetterSpacing(QFont::PercentageSpacing, 100);
    }
    return unshaped;
}

QString ShownText(QStringView line) {
    QString shown = line.toString();
    for (QChar& c : shown) {
        c = QChar(ShownChar(c.unicode()));
    }
    return shown;
}

LayoutCache::LayoutCache(const PaneText& text) : m_text(text) {}

LayoutCache::~LayoutCache() = default;

void LayoutCache::SetFormat(const LineFormat& format) {
    if (format == m_format) {
        return;
    }
    m_format = format;
    m_averageWidth = std::max(1.0, QFontMetricsF(format.font, format.device).averageCharWidth());
    m_shapedWidth = 0;
    m_shapedUnits = 0;
    Clear();
}

void LayoutCache::Clear() {
    m_lines.clear();
}

void LayoutCache::TextChanged(const LineChange& change) {
    std::map<qsizetype, Entry> kept;
    const qsizetype end = change.line + change.removed;
    const qsizetype shift = change.added - change.removed;
    for (auto& [line, entry] : m_lines) {
        if (line < change.line) {
            kept.emplace(line, std::move(entry));
        } else if (line >= end) {
            kept.emplace(line + shift, std::move(entry));
        } else if (line == change.line && entry.widths.size() > 1) {
            // A long line keeps what it knows of the parts before the edit, so the row in sight
            // stays where it was while the user types into it.
            const QStringView text = m_text.LineText(line);
            const auto edited = [&](qsizetype part) {
                return PartStart(text, part + 1) >= change.column;
            };
            std::erase_if(entry.parts, [&](const auto& part) { return edited(part.first); });
            for (std::size_t part = 0; part < entry.widths.size(); ++part) {
                if (edited(static_cast<qsizetype>(part))) {
                    entry.widths[part] = -1;
                }
            }
            entry.length = kEdited;
            kept.emplace(line, std::move(entry));
        }
    }
    m_lines = std::move(kept);
}

qsizetype LayoutCache::PartCount(QStringView text) const {
    if (text.size() <= kLongLine || m_format.wrapWidth > 0) {
        return 1;
    }
    qsizetype count = (text.size() - 1) / kPartLength + 1;
    if (PartStart(text, count - 1) >= text.size()) {
        --count;
    }
    return count;
}

LayoutCache::Entry& LayoutCache::EntryOf(qsizetype line) {
    Entry& entry = m_lines[line];
    const QStringView text = m_text.LineText(line);
    if (entry.length != text.size()) {
        const auto count = static_cast<std::size_t>(PartCount(text));
        if (entry.length == kEdited && count > 1 && entry.widths.size() > 1) {
            // The parts before the edit are as they were.
            entry.widths.resize(count, -1);
            std::erase_if(entry.parts, [count](const auto& part) {
                return static_cast<std::size_t>(part.first) >= count;
            });
        } else {
            entry.parts.clear();
            entry.widths.assign(count, -1);
            // Guessed from the parts of long lines shaped so far, or from the font before any;
            // kept for the line's life, so that the guess moves nothing the user sees.
            entry.unitWidth = m_shapedUnits > 0 ? m_shapedWidth / static_cast<double>(m_shapedUnits)
                                                : m_averageWidth;
        }
        entry.length = text.size();
    }
    return entry;
}

qsizetype LayoutCache::PartOf(qsizetype line, const Entry& entry, qsizetype column) const {
    const auto count = static_cast<qsizetype>(entry.widths.size());
    if (count <= 1) {
        return 0;
    }
    qsizetype part = std::clamp<qsizetype>(column / kPartLength, 0, count - 1);
    if (column < PartStart(m_text.LineText(line), part)) {
        --part;
    }
    return part;
}

// A part not shaped yet is guessed; every part but the last is about kPartLength units long.
double LayoutCache::PartWidth(const Entry& entry, qsizetype part) const {
    const double measured = entry.widths[static_cast<std::size_t>(part)];
    if (measured >= 0) {
        return measured;
    }
    const auto count = static_cast<qsizetype>(entry.widths.size());
    const qsizetype length =
        part + 1 < count ? kPartLength : entry.length - (count - 1) * kPartLength;
    return static_cast<double>(std::max<qsizetype>(length, 0)) * entry.unitWidth;
}

double LayoutCache::PartX(const Entry& entry, qsizetype part) const {
    double x = 0;
    for (qsizetype i = 0; i < part; ++i) {
        x += PartWidth(entry, i);
    }
    return x;
}

std::unique_ptr<QTextLayout> LayoutCache::LayOut(const QString& text, double x, bool* hasTabs,
                                                 const QString& preedit, qsizetype preeditAt) {
    ++m_layoutsMade;
    auto layout = std::make_unique<QTextLayout>(text, m_format.font, m_format.device);
    QTextOption option;
    option.setTabStopDistance(m_format.tabStopDistance);
    option.setWrapMode(m_format.wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                              : QTextOption::NoWrap);
    const bool tabs = text.contains(u'\t');
    if (tabs && x > 0) {
        // Stops are counted from where a row begins; a part that begins inside a line gets
        // its stops where the line has them.
        const double distance = m_format.tabStopDistance;
        QList<qreal> stops;
        const double first = distance - std::fmod(x, distance);
        const double reach = static_cast<double>(text.size()) * 4 * m_averageWidth + distance;
        for (double stop = first; stop <= reach + first; stop += distance) {
            stops.append(stop);
        }
        option.setTabArray(stops);
    }
    if (hasTabs != nullptr) {
        *hasTabs = tabs;
    }
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    if (!preedit.isEmpty()) {
        layout->setPreeditArea(static_cast<int>(preeditAt), preedit);
    }
    layout->beginLayout();
    if (m_format.wrapWidth > 0) {
        double y = 0;
        for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
            row.setLeadingIncluded(true);
            row.setLineWidth(m_format.wrapWidth);
            row.setPosition(QPointF(0, y));
            y += row.height();
        }
    } else {
        QTextLine row = layout->createLine();
        row.setLineWidth(kUnwrappedWidth);
        row.setPosition(QPointF(x, 0));
    }
    layout->endLayout();
    return layout;
}

const QTextLayout& LayoutCache::Laid(qsizetype lineIndex, Entry& entry, qsizetype part) {
    const double x = PartX(entry, part);
    auto found = entry.parts.find(part);
    if (found != entry.parts.end()) {
        LaidPart& laid = found->second;
        if (laid.x == x) {
            return *laid.layout;
        }
        const double tab = m_format.tabStopDistance;
        if (!laid.hasTabs || std::fmod(laid.x, tab) == std::fmod(x, tab)) {
            // Moved whole by a part before it that was measured since; no shaping needed.
            laid.layout->lineAt(0).setPosition(QPointF(x, 0));
            laid.x = x;
            return *laid.layout;
        }
    }
    const QStringView line = m_text.LineText(lineIndex);
    const auto count = static_cast<qsizetype>(entry.widths.size());
    const qsizetype start = PartStart(line, part);
    const QStringView text = line.mid(start, PartEnd(line, part, count) - start);
    LaidPart laid;
    laid.x = x;
    laid.layout =
        LayOut(m_format.showControls ? ShownText(text) : text.toString(), x, &laid.hasTabs);
    if (m_format.wrapWidth <= 0) {
        const double width = laid.layout->lineAt(0).naturalTextWidth();
        entry.widths[static_cast<std::size_t>(part)] = width;
        if (count > 1) {
            m_shapedWidth += width;
            m_shapedUnits += text.size();
        }
    }
    LaidPart& stored = entry.parts[part] = std::move(laid);
    return *stored.layout;
}

qsizetype LayoutCache::PartAtX(qsizetype line, Entry& entry, double x) {
    const auto count = static_cast<qsizetype>(entry.widths.size());
    qsizetype part = 0;
    double start = 0;
    while (part + 1 < count) {
        double width = PartWidth(entry, part);
        if (start + width > x) {
            // Shaping it may show that it is narrower than guessed.
            Laid(line, entry, part);
            width = PartWidth(entry, part);
            if (start + width > x) {
                break;
            }
        }
        start += width;
        ++part;
    }
    return part;
}

LayoutCache::Part LayoutCache::PartAt(qsizetype line, qsizetype column) {
    Entry& entry = EntryOf(line);
    const qsizetype part = PartOf(line, entry, column);
    return {&Laid(line, entry, part), PartStart(m_text.LineText(line), part)};
}

std::vector<LayoutCache::Part> LayoutCache::PartsBetween(qsizetype line, double left,
                                                         double right) {
    Entry& entry = EntryOf(line);
    const auto count = static_cast<qsizetype>(entry.widths.size());
    std::vector<Part> parts;
    qsizetype part = PartAtX(line, entry, std::max(left, 0.0));
    const qsizetype first = part;
    for (; part < count; ++part) {
        const QTextLayout& layout = Laid(line, entry, part);
        if (part > first && layout.lineAt(0).x() >= right) {
            break;
        }
        parts.push_back({&layout, PartStart(m_text.LineText(line), part)});
    }
    if (entry.parts.size() > kKeptParts + parts.size()) {
        std::erase_if(entry.parts, [&](const auto& laid) {
            return laid.first < first - 2 || laid.first > part + 2;
        });
    }
    return parts;
}

std::unique_ptr<QTextLayout> LayoutCache::Composed(qsizetype line, qsizetype column,
                                                   const QString& preedit) {
    Entry& entry = EntryOf(line);
    const qsizetype part = PartOf(line, entry, column);
    const QStringView whole = m_text.LineText(line);
    const qsizetype start = PartStart(whole, part);
    const auto count = static_cast<qsizetype>(entry.widths.size());
    const QStringView text = whole.mid(start, PartEnd(whole, part, count) - start);
    return LayOut(m_format.showControls ? ShownText(text) : text.toString(), PartX(entry, part),
                  nullptr, preedit, column - start);
}

double LayoutCache::X(qsizetype line, qsizetype column) {
    const Part part = PartAt(line, column);
    return part.layout->lineAt(0).cursorToX(static_cast<int>(column - part.column));
}

qsizetype LayoutCache::Column(qsizetype line, double x) {
    Entry& entry = EntryOf(line);
    const qsizetype part = PartAtX(line, entry, x);
    const QTextLayout& layout = Laid(line, entry, part);
    return PartStart(m_text.LineText(line), part) + layout.lineAt(0).xToCursor(x);
}

double LayoutCache::Width(qsizetype line) {
    Entry& entry = EntryOf(line);
    if (entry.widths.size() == 1) {
        return Laid(line, entry, 0).lineAt(0).naturalTextWidth();
    }
    const auto count = static_cast<qsizetype>(entry.widths.size());
    return PartX(entry, count - 1) + PartWidth(entry, count - 1);
}

void LayoutCache::Trim(qsizetype first, qsizetype last) {
    const qsizetype keep = last - first + 1;
    if (static_cast<qsizetype>(m_lines.size()) <= 3 * keep + 16) {
        return;
    }
    std::erase_if(m_lines, [&](const auto& entry) {
        return entry.first < first - keep || entry.first > last + keep;
    });
}

} // namespace quillon
