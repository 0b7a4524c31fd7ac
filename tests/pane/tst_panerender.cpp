// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/panerender.h"
#include "pane/richtextpane.h"
#include "support/recordingdevice.h"

#include <QtTest>

using namespace quillon;
using quillon::testing::DrawnText;
using quillon::testing::RecordingDevice;

namespace {

// Resolution of the recording device. ToPixels turns twips (1440 per inch) into its pixels, e.g.
// 1440 twips at 300 dpi is 300 pixels.
constexpr int kDpi = 300;

double ToPixels(int twips) {
    return twips * kDpi / 1440.0;
}

// Drops all whitespace, so the drawn pieces can be compared with the source even though breaks,
// tabs and wrap blanks are not drawn as text.
QString WithoutBlanks(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// One rendered page: from is the character it was asked to start at, next is what the drawing call
// returned, and texts holds the pieces the device recorded while drawing it.
struct Page {
    int from = 0;
    int next = 0;
    std::vector<DrawnText> texts;
};

// Renders the whole text page after page into rc, as a print job does, and releases the
// layout at the end. Stops early when a page takes nothing.
std::vector<Page> RenderJob(PaneRenderer& renderer, RecordingDevice& device, TwipsRect rc) {
    QPainter painter(&device);
    // TextLength counts UTF-16 units, the same units as the character range.
    const int length = renderer.TextLength();
    // Two painters (the same one here), the body rect, the page rect in twips (8.5 by 11 inches)
    // and the character range; one range object is carried from page to page.
    FormatRange range{&painter, &painter, rc, {0, 0, 12240, 15840}, {0, length}};
    std::vector<Page> pages;
    while (true) {
        const std::size_t before = device.Texts().size();
        // A measuring pass (false) finds where the page would end without drawing; the drawing
        // pass that follows must reach the same place.
        const int measured = renderer.Format(false, &range);
        Page page{range.chrg.cpMin, renderer.Format(true, &range), {}};
        page.texts.assign(device.Texts().begin() + static_cast<std::ptrdiff_t>(before),
                          device.Texts().end());
        pages.push_back(page);
        // Stops at a disagreement between measuring and drawing, at the text end, or when a page
        // took nothing, which would otherwise loop forever; the test body then reports what went
        // wrong.
        if (measured != page.next || page.next >= length || page.next <= page.from) {
            break;
        }
        // The next page starts where this one ended; cpMax stays the full length.
        range.chrg = {page.next, length};
    }
    // A call without a range releases the layouts kept across the job; layoutIsKeptUntilRelease
    // counts on this.
    renderer.Format(false, nullptr);
    return pages;
}

} // namespace

class TestPaneRender : public QObject {
    Q_OBJECT

private slots:
    void textLength_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("CR LF counts two") << QStringLiteral("ab\r\ncd\r\n") << 8;
        // Letters inside the BMP count one unit each, so these five letters count 5.
        QTest::newRow("umlaut counts one") << QString::fromUtf8("Größe") << 5;
        QTest::newRow("outside the BMP counts two") << QString::fromUtf8("\xF0\x9F\x93\x81") << 2;
    }

    void textLength() {
        QFETCH(QString, text);
        QFETCH(int, length);
        RichTextPane pane;
        pane.SetText(text);
        QCOMPARE(PaneRenderer(pane).TextLength(), length);
    }

    // Page after page, every character is drawn once and in order, each page starts where
    // the one before stopped, nothing leaves the body area, and measuring agrees with drawing.
    void pagesCoverTheText_data() {
        QTest::addColumn<QString>("text");
        QString lines;
        QString tabbed;
        // Forty lines are more than one page of the one-inch-high body below, so several pages are
        // needed.
        for (int i = 0; i < 40; ++i) {
            lines += QStringLiteral("line %1\r\n").arg(i);
            tabbed += QStringLiteral("file_%1.txt\t [ Length: %2 KB ]\t\r\n").arg(i).arg(i * 7);
        }
        QString words;
        for (int i = 0; i < 120; ++i) {
            words += QStringLiteral("word%1 ").arg(i);
        }
        QTest::newRow("CR LF lines") << lines;
        QTest::newRow("TAB fields") << tabbed;
        QTest::newRow("lone CR, lone LF, empty lines") << QStringLiteral("a\rb\nc\r\n\r\n\r\nd");
        QTest::newRow("a long line wraps at words") << words;
        // 700 units with no blank must be cut inside the word, and every piece must still fit the
        // two-inch width.
        QTest::newRow("a line without blanks wraps anywhere") << QString(700, QLatin1Char('x'));
        QTest::newRow("outside the BMP")
            << QString::fromUtf8("\xF0\x9F\x93\x81 Ordner\r\n").repeated(30);
    }

    void pagesCoverTheText() {
        QFETCH(QString, text);
        RichTextPane pane;
        pane.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        pane.SetText(text);
        RecordingDevice device(kDpi, {8.5, 11});
        // The body area starts one inch from the top and left edges and is two inches wide and one
        // inch high.
        const TwipsRect rc{1440, 1440, 1440 + 2880, 1440 + 1440};
        PaneRenderer renderer(pane);
        const std::vector<Page> pages = RenderJob(renderer, device, rc);

        QString drawn;
        int expectedFrom = 0;
        for (const Page& page : pages) {
            QCOMPARE(page.from, expectedFrom);
            QVERIFY2(page.next > page.from, "a page took no text");
            expectedFrom = page.next;
            for (const DrawnText& piece : page.texts) {
                // Bounds are checked in device pixels with 0.01 of slack for rounding; a glyph box
                // reaches from baseline minus ascent to baseline plus descent.
                const QFontMetricsF metrics(piece.font, &device);
                QVERIFY(piece.baseline.y() - metrics.ascent() >= ToPixels(rc.Top) - 0.01);
                QVERIFY(piece.baseline.y() + metrics.descent() <= ToPixels(rc.Bottom) + 0.01);
                QVERIFY(piece.baseline.x() >= ToPixels(rc.Left) - 0.01);
                // Blanks at the ends are not measured, so a space left at the end of a wrapped
                // line may reach past the right edge.
                const double right =
                    piece.baseline.x() + metrics.horizontalAdvance(piece.text.trimmed());
                QVERIFY2(right <= ToPixels(rc.Right) + 0.01, qPrintable(piece.text));
                drawn += piece.text;
            }
        }
        // The last page must end at the full length in UTF-16 units, so nothing is left undrawn.
        QCOMPARE(pages.back().next, static_cast<int>(text.size()));
        QCOMPARE(WithoutBlanks(drawn), WithoutBlanks(text));
        if (text.size() > 300) {
            QVERIFY2(pages.size() > 1, "the sample should need several pages");
        }
    }

    // Tab stops every half inch on any device; a listing line that fits stays one line.
    void tabStops_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("text");
        // 0: the first stop after the text before the tab.
        QTest::addColumn<int>("stop");
        // stop counts half-inch steps of 720 twips from the rect's left edge, e.g. stop 1 at 300
        // dpi puts b at (1440 + 720) * 300 / 1440 = 450 pixels.
        QTest::newRow("one tab, 300 dpi") << 300 << QStringLiteral("a\tb") << 1;
        QTest::newRow("two tabs, 1200 dpi") << 1200 << QStringLiteral("a\t\tb") << 2;
        // The path is wider than the first stop, so the tab goes to the first stop after it; the
        // test body works out which.
        QTest::newRow("past the first stop, 600 dpi")
            << 600 << QStringLiteral("/home/anna/Dokumente/Rechnung_076.pdf\tb") << 0;
    }

    void tabStops() {
        QFETCH(int, dpi);
        QFETCH(QString, text);
        QFETCH(int, stop);
        RichTextPane pane;
        pane.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        pane.SetText(text);
        RecordingDevice device(dpi, {8.5, 11});
        QPainter painter(&device);
        // cpMax -1 asks for the whole text; the page rect is left empty here.
        FormatRange range{&painter, &painter, {1440, 1440, 10800, 14400}, {}, {0, -1}};
        PaneRenderer renderer(pane);
        // The wide body fits the one line, so drawing takes the whole text.
        QCOMPARE(renderer.Format(true, &range), static_cast<int>(text.size()));
        renderer.Format(false, nullptr);
        const auto b = std::find_if(device.Texts().begin(), device.Texts().end(),
                                    [](const DrawnText& piece) { return piece.text == "b"; });
        QVERIFY(b != device.Texts().end());
        // b stands on the first piece's baseline, so the tab did not wrap the line.
        QCOMPARE(b->baseline.y(), device.Texts().front().baseline.y());
        if (stop == 0) {
            const double prefix = QFontMetricsF(pane.font(), &device)
                                      .horizontalAdvance(text.section(QLatin1Char('\t'), 0, 0));
            // Turns the prefix width from pixels into twips, counts the whole half inches in it
            // and takes the next stop, e.g. 1000 pixels at 600 dpi are 2400 twips, 3 whole steps,
            // so stop 4.
            stop = static_cast<int>(prefix * 1440 / dpi / 720) + 1;
            QVERIFY(stop > 1);
        }
        QCOMPARE(b->baseline.x(), (1440 + stop * 720) * dpi / 1440.0);
    }

    void rangeEndStopsRendering() {
        RichTextPane pane;
        pane.SetText(QStringLiteral("abcdefghij\r\nklmno\r\n"));
        RecordingDevice device(kDpi, {8.5, 11});
        QPainter painter(&device);
        // The range starts and ends inside the first line, so drawing stops at cpMax and returns
        // it rather than a line end.
        FormatRange range{&painter, &painter, {0, 0, 8000, 8000}, {0, 0, 12240, 15840}, {2, 7}};
        PaneRenderer renderer(pane);
        QCOMPARE(renderer.Format(true, &range), 7);
        QCOMPARE(device.Texts().size(), std::size_t{1});
        QCOMPARE(device.Texts().front().text, QStringLiteral("cdefg"));
        renderer.Format(false, nullptr);
    }

    // An area lower than one line takes nothing, so the caller sees no progress.
    void areaTooSmallTakesNothing() {
        RichTextPane pane;
        pane.SetText(QStringLiteral("one\r\ntwo\r\n"));
        RecordingDevice device(kDpi, {8.5, 11});
        QPainter painter(&device);
        // A body 20 twips (1/72 inch) high is lower than any line, so nothing fits and Format
        // returns the range start, 5.
        FormatRange range{&painter, &painter, {0, 0, 8000, 20}, {0, 0, 12240, 15840}, {5, 10}};
        PaneRenderer renderer(pane);
        QCOMPARE(renderer.Format(true, &range), 5);
        QVERIFY(device.Texts().empty());
        renderer.Format(false, nullptr);
    }

    // A job lays each line out once however many pages it has and whether a page is measured
    // before it is drawn; the release ends that, and a changed text is never drawn from the old
    // layouts.
    void layoutIsKeptUntilRelease() {
        RichTextPane pane;
        QString text;
        for (int i = 0; i < 200; ++i) {
            text += QStringLiteral("entry %1\r\n").arg(i);
        }
        pane.SetText(text);
        RecordingDevice device(kDpi, {8.5, 11});
        const TwipsRect rc{1440, 1440, 10800, 2880};
        PaneRenderer renderer(pane);
        // 200 lines that each end in CR LF make 201 lines, the last one empty.
        const qsizetype lines = 201;

        const std::vector<Page> pages = RenderJob(renderer, device, rc);
        QVERIFY(pages.size() > 5);
        // Each page was measured and then drawn, yet each line was laid out only once in the job.
        QCOMPARE(renderer.Layouts().LayoutsMade(), lines);
        RenderJob(renderer, device, rc);
        // The release at the end of the first job dropped the layouts, so the second job lays
        // every line out again.
        QCOMPARE(renderer.Layouts().LayoutsMade(), 2 * lines);

        QPainter painter(&device);
        FormatRange range{&painter, &painter, rc, {0, 0, 12240, 15840}, {0, -1}};
        renderer.Format(true, &range);
        // The text changes between two drawing calls without a release, and the old text's layouts
        // must not be reused.
        pane.SetText(QStringLiteral("changed\r\n"));
        device.Texts().clear();
        // The new text is 9 units: seven letters and a CR LF.
        QCOMPARE(renderer.Format(true, &range), 9);
        QCOMPARE(device.Texts().front().text, QStringLiteral("changed"));
        renderer.Format(false, nullptr);
    }
};

QTEST_MAIN(TestPaneRender)
#include "tst_panerender.moc"
