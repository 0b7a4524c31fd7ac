// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/panerender.h"

#include "pane/paneparts_p.h"
#include "pane/panetext.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <climits>

namespace quillon {
namespace {

constexpr double kTwipsPerInch = 1440.0;
// Tab stops every half inch, as a word processor sets them.
constexpr double kTabStopTwips = 720.0;
// No row is wider than this many device pixels when a piece is drawn unwrapped.
constexpr double kUnwrappedWidth = 1e7;

// Qt scales tab distances from the screen's resolution to the device's, so the distance to
// ask for is found by measuring how wide one tab comes out on this device.
double TabStopDistance(const QFont& font, const QPaintDevice* device) {
    constexpr double kProbe = 1000;
    QTextLayout probe(QStringLiteral("\t"), font, device);
    QTextOption option;
    option.setTabStopDistance(kProbe);
    probe.setTextOption(option);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLineWidth(kUnwrappedWidth);
    probe.endLayout();
    const double scale = line.naturalTextWidth() / kProbe;
    const double wanted = kTabStopTwips * device->logicalDpiX() / kTwipsPerInch;
    return scale > 0 ? wanted / scale : wanted;
}

// Part of a row, where a range begins or ends inside it: laid out on its own.
void DrawPiece(QPainter& painter, const QString& text, const QFont& font, double tabStopDistance,
               const QPointF& topLeft) {
    QTextLayout layout(text, font, painter.device());
    QTextOption option;
    option.setTabStopDistance(tabStopDistance);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(kUnwrappedWidth);
    layout.endLayout();
    layout.draw(&painter, topLeft);
}

} // namespace

PaneRenderer::PaneRenderer(const RichTextPane& pane)
    : PaneRenderer(PaneParts::Editor(pane).Text(), pane.font()) {}

PaneRenderer::PaneRenderer(const PaneText& text, const QFont& font)
    : m_text(text), m_font(LetterByLetter(font)), m_layouts(text), m_revision(text.Revision()) {}

int PaneRenderer::TextLength() const {
    return static_cast<int>(std::min<qsizetype>(m_text.Length(), INT_MAX));
}

int PaneRenderer::Format(bool render, const FormatRange* range) {
    if (range == nullptr) {
        if (!render) {
            m_layouts.Clear();
        }
        return 0;
    }
    const int size = TextLength();
    const int first = std::clamp(range->chrg.cpMin, 0, size);
    const int last = range->chrg.cpMax < 0 ? size : std::clamp(range->chrg.cpMax, first, size);
    QPainter* target = range->hdcTarget != nullptr ? range->hdcTarget : range->hdc;
    QPainter* painter = render ? range->hdc : nullptr;
    if (target == nullptr || target->device() == nullptr || (render && painter == nullptr)) {
        return first;
    }
    const QPaintDevice* device = target->device();
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();
    const double left = range->rc.Left * dpiX / kTwipsPerInch;
    const double top = range->rc.Top * dpiY / kTwipsPerInch;
    const double width = (range->rc.Right - range->rc.Left) * dpiX / kTwipsPerInch;
    const double height = (range->rc.Bottom - range->rc.Top) * dpiY / kTwipsPerInch;
    if (width <= 0 || height <= 0) {
        return first;
    }

    if (device != m_device || dpiX != m_dpiX) {
        m_device = device;
        m_dpiX = dpiX;
        m_tabStopDistance = TabStopDistance(m_font, device);
    }
    LineFormat format;
    format.font = m_font;
    format.device = device;
    format.tabStopDistance = m_tabStopDistance;
    format.wrapWidth = width;
    m_layouts.SetFormat(format);
    if (m_text.Revision() != m_revision) {
        // Another text than the one laid out: nothing of it is drawn from old layouts.
        m_layouts.Clear();
        m_revision = m_text.Revision();
    }

    // The row that holds the first position, then row after row in text order.
    qsizetype line = m_text.LineOf(first);
    const qsizetype firstLine = line;
    const QTextLayout* layout = m_layouts.PartAt(line, 0).layout;
    qsizetype lineStart = m_text.LineStart(line);
    int row = 0;
    while (row + 1 < layout->lineCount() &&
           lineStart + layout->lineAt(row + 1).textStart() <= first) {
        ++row;
    }
    if (painter != nullptr) {
        painter->save();
        painter->setPen(Qt::black);
    }
    // Rounding of twips to pixels must not push out a row that fills the area exactly.
    constexpr double kSlack = 1e-6;
    const qsizetype lineCount = m_text.LineCount();
    int next = last;
    double y = 0;
    while (true) {
        if (row >= layout->lineCount()) {
            if (++line >= lineCount) {
                break;
            }
            layout = m_layouts.PartAt(line, 0).layout;
            lineStart = m_text.LineStart(line);
            row = 0;
        }
        const QTextLine textRow = layout->lineAt(row);
        const qsizetype rowStart = lineStart + textRow.textStart();
        const qsizetype rowEnd = rowStart + textRow.textLength();
        const int from = static_cast<int>(std::max<qsizetype>(rowStart, first));
        if (from >= last) {
            break;
        }
        if (y + textRow.height() > height + kSlack) {
            next = from;
            break;
        }
        const int to = static_cast<int>(std::min<qsizetype>(rowEnd, last));
        if (painter != nullptr && to > from) {
            if (from == rowStart && to == rowEnd) {
                textRow.draw(painter, QPointF(left, top + y - textRow.y()));
            } else {
                DrawPiece(*painter, m_text.Mid(from, to - from), m_font, m_tabStopDistance,
                          QPointF(left, top + y));
            }
        }
        y += textRow.height();
        ++row;
    }
    if (painter != nullptr) {
        painter->restore();
    }
    // The pages before this one are done; the page after begins where this one stopped.
    m_layouts.Trim(firstLine, line);
    return next;
}

} // namespace quillon
