#include "pane/panerender.h"

#include "pane/richtextpane.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <climits>
#include <vector>

namespace quillon {
namespace {

constexpr double kTwipsPerInch = 1440.0;
// Tab stops every half inch, as a word processor sets them.
constexpr double kTabStopTwips = 720.0;
// No line is wider than this many device pixels when it is drawn unwrapped.
constexpr double kUnwrappedWidth = 1e7;
constexpr auto kHolderName = "quillon.paneLayout";

int g_layoutCount = 0;

// One line as it appears on the page: where it starts in the text, how many characters it
// draws (line breaks excluded) and how tall it is in device pixels.
struct VisualLine {
    int start = 0;
    int length = 0;
    double height = 0;
};

// The pane's text laid out for one device and one width. A child of the pane, so it goes
// when the pane goes or when the release call deletes it.
class PaneLayout : public QObject {
public:
    explicit PaneLayout(QObject* parent) : QObject(parent) { setObjectName(kHolderName); }

    QString text;
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    double width = -1;
    double tabStopDistance = 0;
    std::vector<VisualLine> lines;
};

PaneLayout* FindLayout(const RichTextPane& pane) {
    // The name is ours alone, so the cast is safe.
    return static_cast<PaneLayout*>(
        pane.findChild<QObject*>(QLatin1String(kHolderName), Qt::FindDirectChildrenOnly));
}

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

QTextOption LineOption(double tabStopDistance, bool wrap) {
    QTextOption option;
    option.setTabStopDistance(tabStopDistance);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    return option;
}

void LayOut(PaneLayout& layout, const QPaintDevice* device) {
    ++g_layoutCount;
    layout.lines.clear();
    const QString& text = layout.text;
    const int size = static_cast<int>(text.size());
    const double emptyHeight = QFontMetricsF(layout.font, device).lineSpacing();

    layout.tabStopDistance = TabStopDistance(layout.font, device);
    QTextLayout paragraph(QString(), layout.font, device);
    paragraph.setTextOption(LineOption(layout.tabStopDistance, true));
    auto addParagraph = [&](int from, int to) {
        paragraph.setText(text.mid(from, to - from));
        paragraph.beginLayout();
        const std::size_t before = layout.lines.size();
        for (QTextLine line = paragraph.createLine(); line.isValid();
             line = paragraph.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(layout.width);
            layout.lines.push_back({from + line.textStart(), line.textLength(), line.height()});
        }
        paragraph.endLayout();
        if (layout.lines.size() == before) {
            layout.lines.push_back({from, 0, emptyHeight});
        }
    };

    // CR LF, a lone CR and a lone LF each end a line, as the pane shows them; a text that ends
    // in a line break has an empty last line.
    int from = 0;
    while (true) {
        int to = from;
        while (to < size && text.at(to) != QLatin1Char('\r') && text.at(to) != QLatin1Char('\n')) {
            ++to;
        }
        addParagraph(from, to);
        if (to >= size) {
            break;
        }
        const bool crLf = text.at(to) == QLatin1Char('\r') && to + 1 < size &&
                          text.at(to + 1) == QLatin1Char('\n');
        from = to + (crLf ? 2 : 1);
    }
}

void DrawLine(QPainter& painter, const QString& text, const QFont& font, double tabStopDistance,
              const QPointF& topLeft) {
    if (text.isEmpty()) {
        return;
    }
    QTextLayout layout(text, font, painter.device());
    layout.setTextOption(LineOption(tabStopDistance, false));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(kUnwrappedWidth);
    layout.endLayout();
    layout.draw(&painter, topLeft);
}

bool SameText(PaneLayout& layout, const QString& text) {
    if (layout.text.size() != text.size()) {
        return false;
    }
    if (layout.text.constData() == text.constData()) {
        return true;
    }
    if (layout.text != text) {
        return false;
    }
    // Share the pane's copy from now on, so the next page compares in no time.
    layout.text = text;
    return true;
}

} // namespace

int PaneTextLength(const RichTextPane& pane) {
    return static_cast<int>(std::min<qsizetype>(pane.TextLength(), INT_MAX));
}

int PaneLayoutCount() {
    return g_layoutCount;
}

int PaneFormatRange(RichTextPane& pane, bool render, const FormatRange* range) {
    PaneLayout* layout = FindLayout(pane);
    if (range == nullptr) {
        if (!render) {
            delete layout;
        }
        return 0;
    }

    const QString text = pane.Text();
    const int size = static_cast<int>(std::min<qsizetype>(text.size(), INT_MAX));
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

    const QFont font = pane.ViewFont();
    if (layout == nullptr) {
        layout = new PaneLayout(&pane);
    }
    if (!SameText(*layout, text) || layout->font != font || layout->dpiX != dpiX ||
        layout->dpiY != dpiY || layout->width != width) {
        layout->text = text;
        layout->font = font;
        layout->dpiX = dpiX;
        layout->dpiY = dpiY;
        layout->width = width;
        LayOut(*layout, device);
    }

    const std::vector<VisualLine>& lines = layout->lines;
    // The line that holds the first position; lines are in text order.
    auto line =
        std::upper_bound(lines.begin(), lines.end(), first,
                         [](int position, const VisualLine& l) { return position < l.start; });
    if (line != lines.begin()) {
        --line;
    }
    if (painter != nullptr) {
        painter->save();
        painter->setPen(Qt::black);
    }
    // Rounding of twips to pixels must not push out a line that fills the area exactly.
    constexpr double kSlack = 1e-6;
    int next = last;
    double y = 0;
    for (; line != lines.end(); ++line) {
        const int from = std::max(line->start, first);
        if (from >= last) {
            break;
        }
        if (y + line->height > height + kSlack) {
            next = from;
            break;
        }
        if (painter != nullptr) {
            const int to = std::min(line->start + line->length, last);
            if (to > from) {
                DrawLine(*painter, text.mid(from, to - from), font, layout->tabStopDistance,
                         QPointF(left, top + y));
            }
        }
        y += line->height;
    }
    if (painter != nullptr) {
        painter->restore();
    }
    return next;
}

} // namespace quillon
