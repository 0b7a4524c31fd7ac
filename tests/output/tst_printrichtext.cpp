// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "output/modprinter_p.h"
#include "pane/panerender.h"
#include "pane/richtextpane.h"
#include "shared/interfacetexts.h"
#include "support/recordingprinter.h"

#include <QtTest>

#include <cmath>

using namespace quillon;
using quillon::testing::DrawnText;
using quillon::testing::PrinterCall;
using quillon::testing::RecordingPrinter;

namespace {

// Fixed header and footer texts; CheckFrame compares what is printed against them verbatim. The
// page size is the Letter width and height.
const QString kHeader = QStringLiteral("Ausdruck vom  24.12.2026\r\n");
const QString kFooter = QStringLiteral("Printed with Quillon 1.52 - made by Someone [example.org]");
constexpr QSizeF kLetter{8.5, 11};

// The frame's font: header, page number and footer must be printed in it, compared by SameFace.
// The second family stands in where the first is not installed.
QFont WindowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8.25);
    return font;
}

// The pane's own font, differing from the window font in family, size and weight, so body pieces
// can be told apart from the frame.
QFont PaneFont() {
    QFont font(QStringLiteral("DejaVu Serif"), 11);
    font.setBold(true);
    return font;
}

// Fonts count as the same when the family list, point size and four style flags agree; no other
// font property is compared.
bool SameFace(const QFont& a, const QFont& b) {
    return a.families() == b.families() && a.pointSizeF() == b.pointSizeF() &&
           a.bold() == b.bold() && a.italic() == b.italic() && a.underline() == b.underline() &&
           a.strikeOut() == b.strikeOut();
}

QString Lines(int count, bool trailingBreak) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines << QStringLiteral("Zeile %1 /home/user/file_%1.txt\t [ Length: %2 KB ]\t")
                     .arg(i)
                     .arg(i * 3);
    }
    return lines.join(QStringLiteral("\r\n")) +
           (trailingBreak && count > 0 ? QStringLiteral("\r\n") : QString());
}

// Removes every whitespace character, so body text compares equal however its tabs and line breaks
// were drawn or split into pieces.
QString WithoutBlanks(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// One page's Print and Line calls in the order made, and the texts drawn on the device within its
// body.
struct PrintedPage {
    std::vector<PrinterCall> calls;
    std::vector<DrawnText> body;
};

// Every recorded call of the job in order, the pages it split into, and what PrintRichText
// returned.
struct Job {
    std::vector<PrinterCall> calls;
    std::vector<PrintedPage> pages;
    std::optional<platform::Failure> failure;
};

// Runs PrintRichText on the pane and splits the recorded calls into pages. The margin is in the
// same units as the call coordinates.
Job RunJob(RecordingPrinter& printer, RichTextPane& pane, std::int16_t margin = 1440,
           const PageChoice& choice = {}) {
    Job job;
    PaneRenderer body(pane);
    job.failure = PrintRichText(printer, body, margin, kHeader, kFooter, WindowFont(), choice);

    // The job starts with one page and each NewPage opens the next; calls of other kinds stay only
    // in `calls`.
    job.calls = printer.calls;
    job.pages.emplace_back();
    for (const PrinterCall& call : job.calls) {
        if (call.kind == PrinterCall::NewPage) {
            job.pages.emplace_back();
        } else if (call.kind == PrinterCall::Print || call.kind == PrinterCall::Line) {
            job.pages.back().calls.push_back(call);
        }
    }
    // Each call's `drawnBefore` is how many device texts were drawn before it, so the header rule
    // (call 1) and footer rule (call 2) bound the page's body; for example 12 and 60 take texts 12
    // to 59.
    const auto& texts = printer.Device().Texts();
    for (PrintedPage& page : job.pages) {
        // The body lies between the header rule and the footer rule.
        if (page.calls.size() >= 3) {
            page.body.assign(texts.begin() + static_cast<std::ptrdiff_t>(page.calls[1].drawnBefore),
                             texts.begin() +
                                 static_cast<std::ptrdiff_t>(page.calls[2].drawnBefore));
        }
    }
    return job;
}

// Checks header, rules, page number and footer of page `number` where the page layout puts
// them, all in the window font.
void CheckFrame(RecordingPrinter& printer, const PrintedPage& page, int number, double margin) {
    // Exactly five calls, in this order: header, header rule, footer rule, page number, footer.
    QCOMPARE(page.calls.size(), std::size_t{5});
    const PrinterCall& header = page.calls[0];
    const PrinterCall& headerRule = page.calls[1];
    const PrinterCall& footerRule = page.calls[2];
    const PrinterCall& pageNumber = page.calls[3];
    const PrinterCall& footer = page.calls[4];
    const double width = printer.ScaleWidth();
    const double height = printer.ScaleHeight();
    const double line = printer.LineHeight(WindowFont());

    QCOMPARE(header.kind, PrinterCall::Print);
    QCOMPARE(header.text, kHeader);
    QCOMPARE(header.from, QPointF(margin, margin));

    QCOMPARE(headerRule.kind, PrinterCall::Line);
    // The header rule lies two window-font lines below the top margin.
    QCOMPARE(headerRule.from, QPointF(margin, margin + 2 * line));
    QCOMPARE(headerRule.to, QPointF(width - margin, margin + 2 * line));

    // The footer rule lies one window-font line plus the margin above the bottom.
    const double ruleY = height - (line + margin);
    QCOMPARE(footerRule.kind, PrinterCall::Line);
    QCOMPARE(footerRule.from, QPointF(margin, ruleY));
    QCOMPARE(footerRule.to, QPointF(width - margin, ruleY));

    // Header and footer texts sit 8 pixels below the footer rule, converted to scale units and
    // rounded to a whole number; with 15 units per pixel that is ruleY + 120.
    const double footerY = std::nearbyint(ruleY + 8 * printer.TwipsPerPixel());
    const QString numberText = QStringLiteral("Seite: %1").arg(number);
    QCOMPARE(pageNumber.kind, PrinterCall::Print);
    QCOMPARE(pageNumber.text, numberText);
    QCOMPARE(pageNumber.from.y(), footerY);
    const double numberWidth =
        QFontMetricsF(WindowFont(), &printer.Device()).horizontalAdvance(numberText) *
        printer.TwipsPerPixel();
    // The page number is right-aligned: its start plus its width in scale units reaches width
    // minus margin.
    QVERIFY(std::abs(pageNumber.from.x() + numberWidth - (width - margin)) < 1e-6);

    QCOMPARE(footer.kind, PrinterCall::Print);
    QCOMPARE(footer.text, kFooter);
    QCOMPARE(footer.from, QPointF(margin, footerY));

    for (const PrinterCall* print : {&header, &pageNumber, &footer}) {
        QVERIFY2(SameFace(print->font, WindowFont()), qPrintable(print->font.toString()));
    }
    // Body pieces are checked by family only, which tells them from the frame font.
    for (const DrawnText& piece : page.body) {
        QCOMPARE(piece.font.family(), PaneFont().family());
    }
}

// A finished job: pages numbered from 1 with their frame, the text once and in order across
// the bodies, one NewPage between pages, the document ended and nothing shown.
void CheckFinishedJob(RecordingPrinter& printer, const Job& job, const QString& text,
                      double margin) {
    QVERIFY2(!job.failure, qPrintable(job.failure ? job.failure->Description : QString()));
    QString body;
    for (std::size_t i = 0; i < job.pages.size(); ++i) {
        CheckFrame(printer, job.pages[i], static_cast<int>(i) + 1, margin);
        // A failed QCOMPARE inside CheckFrame returns only from CheckFrame, so the failure is
        // checked here to stop at the first bad page.
        if (QTest::currentTestFailed()) {
            return;
        }
        // A page without body text is allowed only when the pane is empty.
        QVERIFY2(!job.pages[i].body.empty() || text.isEmpty(), "an empty page was printed");
        for (const DrawnText& piece : job.pages[i].body) {
            body += piece.text;
        }
    }
    QCOMPARE(WithoutBlanks(body), WithoutBlanks(text));
    QCOMPARE(job.calls.back().kind, PrinterCall::EndDoc);
    const auto count = [&job](PrinterCall::Kind kind) {
        return std::count_if(job.calls.begin(), job.calls.end(),
                             [kind](const PrinterCall& call) { return call.kind == kind; });
    };
    QCOMPARE(count(PrinterCall::EndDoc), 1);
    QCOMPARE(count(PrinterCall::KillDoc), 0);
    // count_if gives a signed count, so the page count is cast before subtracting one.
    QCOMPARE(count(PrinterCall::NewPage), static_cast<long>(job.pages.size()) - 1);
}

} // namespace

// `m_perPage` is measured once in initTestCase, and every row that builds page-sized texts depends
// on it.
class TestPrintRichText : public QObject {
    Q_OBJECT

    int m_perPage = 0;

private slots:
    void initTestCase() {
        SetInterfaceLanguage(Language::German);
        // How many listing lines one Letter page holds, found by printing a long listing.
        RichTextPane pane;
        pane.setFont(PaneFont());
        pane.SetText(Lines(400, true));
        RecordingPrinter printer(kLetter, WindowFont());
        const Job job = RunJob(printer, pane);
        // One line may be drawn in several pieces, but all of them share a baseline, so the
        // distinct baselines on the first page give its line count.
        QSet<double> baselines;
        for (const DrawnText& piece : job.pages.front().body) {
            baselines.insert(piece.baseline.y());
        }
        m_perPage = static_cast<int>(baselines.size());
        // 400 lines spanning more than three pages make sure the first page was full when
        // measured.
        QVERIFY(m_perPage > 10 && job.pages.size() > 3);
    }

    void pages_data() {
        QTest::addColumn<int>("fullPages");
        QTest::addColumn<int>("extraLines");
        QTest::addColumn<bool>("trailingBreak");
        QTest::newRow("empty pane") << 0 << 0 << false;
        QTest::newRow("one line") << 0 << 1 << false;
        QTest::newRow("a full page") << 1 << 0 << false;
        QTest::newRow("a full page ending in CR LF") << 1 << 0 << true;
        QTest::newRow("one line more than a page") << 1 << 1 << false;
        QTest::newRow("three pages and a bit") << 3 << 5 << true;
    }

    void pages() {
        QFETCH(int, fullPages);
        QFETCH(int, extraLines);
        QFETCH(bool, trailingBreak);
        const int lines = fullPages * m_perPage + extraLines;
        const QString text = Lines(lines, trailingBreak);
        RichTextPane pane;
        pane.setFont(PaneFont());
        pane.SetText(text);
        RecordingPrinter printer(kLetter, WindowFont());
        const Job job = RunJob(printer, pane);
        // Pages are lines divided by lines per page, rounded up, with at least one; an empty pane
        // still prints one framed page. With 50 per page, 3 pages and 5 lines give (155 + 49) / 50
        // = 4. A full page ending in CR LF must not spill onto a second page.
        const int expectedPages = std::max(1, (lines + m_perPage - 1) / m_perPage);
        QCOMPARE(static_cast<int>(job.pages.size()), expectedPages);
        CheckFinishedJob(printer, job, text, 1440);
    }

    // On a short page with a narrow margin the page number grows to three digits; it ends at
    // the right margin all the way.
    void pageNumberEndsAtTheRightMargin() {
        const QString text = Lines(1500, false);
        RichTextPane pane;
        pane.setFont(PaneFont());
        pane.SetText(text);
        // A page 3.5 high with a 720 margin holds few lines, so 1500 lines need over a hundred
        // pages.
        RecordingPrinter printer({8.5, 3.5}, WindowFont());
        const Job job = RunJob(printer, pane, 720);
        QVERIFY2(job.pages.size() >= 100, "the sample should reach three-digit page numbers");
        CheckFinishedJob(printer, job, text, 720);
    }

    // The body area is measured in the surface's font before the window font is applied; in
    // the window font the two rules frame it exactly.
    void bodyAreaFollowsTheSurfaceFont_data() {
        QTest::addColumn<QFont>("surfaceFont");
        QTest::newRow("surface already in the window font") << WindowFont();
        QTest::newRow("surface in a larger font") << QFont(QStringLiteral("DejaVu Sans"), 20);
    }

    void bodyAreaFollowsTheSurfaceFont() {
        QFETCH(QFont, surfaceFont);
        RichTextPane pane;
        pane.setFont(PaneFont());
        pane.SetText(Lines(300, false));
        RecordingPrinter printer(kLetter, surfaceFont);
        const double margin = 1440;
        const Job job = RunJob(printer, pane);
        // The body area's top and bottom are measured in the surface font. Baselines are in device
        // pixels, so they are scaled by twips per pixel before being compared. The rules are drawn
        // in the window font, so they coincide with the area only when the two fonts match.
        const double top = std::nearbyint(margin + 2 * printer.LineHeight(surfaceFont));
        const double bottom =
            std::nearbyint(printer.ScaleHeight() - (printer.LineHeight(surfaceFont) + margin));
        const QFontMetricsF metrics(PaneFont(), &printer.Device());
        const double tpp = printer.TwipsPerPixel();
        for (const PrintedPage& page : job.pages) {
            const auto [first, last] = std::minmax_element(
                page.body.begin(), page.body.end(), [](const DrawnText& a, const DrawnText& b) {
                    return a.baseline.y() < b.baseline.y();
                });
            QVERIFY(std::abs((first->baseline.y() - metrics.ascent()) * tpp - top) < 1.0);
            QVERIFY((last->baseline.y() + metrics.descent()) * tpp <= bottom + 1e-6);
            if (SameFace(surfaceFont, WindowFont())) {
                QVERIFY(std::abs(page.calls[1].from.y() - top) < 1.0);
                QVERIFY(std::abs(page.calls[2].from.y() - bottom) < 1.0);
            }
        }
    }

    // A failure stops the printing at the failing step and comes back as it was: the document
    // killed, nothing drawn after it and never ended.
    void failures_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<int>("number");
        // Each row names the kind of call to fail, which occurrence of it fails, and the error
        // number that must come back unchanged.
        QTest::newRow("printer cannot be opened") << int(PrinterCall::Open) << 1 << 482;
        QTest::newRow("printer fails at the second page") << int(PrinterCall::NewPage) << 1 << 482;
        QTest::newRow("printer fails handing the document over")
            << int(PrinterCall::EndDoc) << 1 << 482;
        // Each page draws two rules, so the third Line call is the header rule of the second page.
        QTest::newRow("other error drawing a rule") << int(PrinterCall::Line) << 3 << 68;
        QTest::newRow("other error printing a footer") << int(PrinterCall::Print) << 5 << 75;
    }

    void failures() {
        QFETCH(int, kind);
        QFETCH(int, occurrence);
        QFETCH(int, number);
        RichTextPane pane;
        pane.setFont(PaneFont());
        pane.SetText(Lines(3 * m_perPage, false));
        // The same pane printed without failure gives the reference sequence of calls.
        RecordingPrinter clean(kLetter, WindowFont());
        const Job cleanJob = RunJob(clean, pane);
        RecordingPrinter printer(kLetter, WindowFont());
        printer.FailAt(static_cast<PrinterCall::Kind>(kind), occurrence,
                       {number, QStringLiteral("Device unavailable")});
        const Job job = RunJob(printer, pane);
        QVERIFY(job.failure);
        QCOMPARE(job.failure->Number, number);
        QCOMPARE(job.failure->Description, QStringLiteral("Device unavailable"));

        // The failed job is the clean one cut just before the failing call, then killed.
        int seen = 0;
        const auto failing = std::find_if(
            cleanJob.calls.begin(), cleanJob.calls.end(),
            [&](const PrinterCall& call) { return call.kind == kind && ++seen == occurrence; });
        QVERIFY(failing != cleanJob.calls.end());
        const auto done = static_cast<std::size_t>(failing - cleanJob.calls.begin());
        // The failing call itself is not recorded: the calls before it plus the final KillDoc make
        // done + 1.
        QCOMPARE(job.calls.size(), done + 1);
        for (std::size_t i = 0; i < done; ++i) {
            QCOMPARE(job.calls[i].kind, cleanJob.calls[i].kind);
            QCOMPARE(job.calls[i].text, cleanJob.calls[i].text);
            QCOMPARE(job.calls[i].from, cleanJob.calls[i].from);
        }
        QCOMPARE(job.calls.back().kind, PrinterCall::KillDoc);
    }

    // Chosen pages keep the numbers they have in the whole document, with their whole frame, and
    // each holds exactly what that page holds in the whole job.
    void chosenPages_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("holdingLine");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<bool>("lastFirst");
        QTest::addColumn<QList<int>>("numbers");
        // A `from` of 0 means no page range; a `holdingLine` of -1 means no chosen position,
        // otherwise it is the page index whose middle line is chosen. `numbers` lists the page
        // numbers printed, in order.
        QTest::newRow("pages 2 to 3") << 2 << 3 << -1 << 1 << true << false << QList<int>{2, 3};
        QTest::newRow("page 1 alone") << 1 << 1 << -1 << 1 << true << false << QList<int>{1};
        QTest::newRow("three copies collated")
            << 0 << 0 << -1 << 3 << true << false << QList<int>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
        QTest::newRow("two copies, each page's together")
            << 3 << 4 << -1 << 2 << false << false << QList<int>{3, 3, 4, 4};
        QTest::newRow("last page first")
            << 0 << 0 << -1 << 1 << true << true << QList<int>{4, 3, 2, 1};
        QTest::newRow("the page holding a line of page 3")
            << 0 << 0 << 2 << 1 << true << false << QList<int>{3};
        QTest::newRow("the page holding the first line")
            << 0 << 0 << 0 << 1 << true << false << QList<int>{1};
    }

    void chosenPages() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, holdingLine);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(bool, lastFirst);
        QFETCH(QList<int>, numbers);
        // Three full pages and four lines give a four-page document.
        const QString text = Lines(3 * m_perPage + 4, false);
        RichTextPane pane;
        pane.setFont(PaneFont());
        pane.SetText(text);
        RecordingPrinter wholePrinter(kLetter, WindowFont());
        const Job whole = RunJob(wholePrinter, pane);
        QCOMPARE(whole.pages.size(), std::size_t{4});

        PageChoice choice;
        if (from > 0) {
            choice.pages.addRange(from, to);
        }
        if (holdingLine >= 0) {
            // A few characters into a line in the middle of the page.
            const int line = holdingLine * m_perPage + m_perPage / 2 + 1;
            choice.pageHolding =
                static_cast<int>(text.indexOf(QStringLiteral("Zeile %1 ").arg(line))) + 3;
        }
        choice.copies = copies;
        choice.collate = collate;
        choice.lastPageFirst = lastFirst;
        RecordingPrinter printer(kLetter, WindowFont());
        const Job job = RunJob(printer, pane, 1440, choice);
        QVERIFY2(!job.failure, qPrintable(job.failure ? job.failure->Description : QString()));
        QCOMPARE(job.pages.size(), static_cast<std::size_t>(numbers.size()));
        const auto bodyText = [](const PrintedPage& page) {
            QString body;
            for (const DrawnText& piece : page.body) {
                body += piece.text;
            }
            return body;
        };
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            const auto& page = job.pages[static_cast<std::size_t>(i)];
            CheckFrame(printer, page, numbers[i], 1440);
            if (QTest::currentTestFailed()) {
                return;
            }
            // Each chosen page must hold the body of the page with the same number in the whole
            // job.
            QCOMPARE(bodyText(page),
                     bodyText(whole.pages[static_cast<std::size_t>(numbers[i] - 1)]));
        }
        QCOMPARE(job.calls.back().kind, PrinterCall::EndDoc);
    }

    // Chosen pages that the document does not have print nothing: the job is killed, with a
    // failure that says how many pages there are.
    void chosenPagesBeyondTheDocument() {
        RichTextPane pane;
        pane.setFont(PaneFont());
        // One line more than a page gives two pages, so the range 3 to 5 lies wholly beyond the
        // document; the failure text must contain " 2.".
        pane.SetText(Lines(m_perPage + 1, false));
        PageChoice choice;
        choice.pages.addRange(3, 5);
        RecordingPrinter printer(kLetter, WindowFont());
        const Job job = RunJob(printer, pane, 1440, choice);
        QVERIFY(job.failure);
        QCOMPARE(job.failure->Number, platform::failure::General);
        QVERIFY2(job.failure->Description.contains(QLatin1String(" 2.")),
                 qPrintable(job.failure->Description));
        // No Print and no EndDoc: not even a frame is printed.
        QVERIFY(std::none_of(job.calls.begin(), job.calls.end(), [](const PrinterCall& call) {
            return call.kind == PrinterCall::Print || call.kind == PrinterCall::EndDoc;
        }));
        QCOMPARE(job.calls.back().kind, PrinterCall::KillDoc);
    }

    // A body area that cannot take a single line would print the same page for ever: the page
    // is finished once, then the job stops with the general failure.
    void bodyAreaWithoutRoomStops() {
        RichTextPane pane;
        pane.setFont(PaneFont());
        pane.SetText(Lines(20, false));
        RecordingPrinter printer(kLetter, WindowFont());
        // A margin this large leaves the body area no room for a single line.
        const Job job = RunJob(printer, pane, 7400);
        QCOMPARE(job.pages.size(), std::size_t{1});
        CheckFrame(printer, job.pages.front(), 1, 7400);
        QVERIFY(job.pages.front().body.empty());
        QVERIFY(job.failure);
        QCOMPARE(job.failure->Number, platform::failure::General);
        QCOMPARE(job.calls.back().kind, PrinterCall::KillDoc);

        // Chosen pages are measured before any is drawn: nothing is drawn at all.
        RecordingPrinter chosen(kLetter, WindowFont());
        PageChoice lastFirst;
        lastFirst.lastPageFirst = true;
        const Job reversed = RunJob(chosen, pane, 7400, lastFirst);
        QVERIFY(reversed.failure);
        QCOMPARE(reversed.failure->Number, platform::failure::General);
        QVERIFY(
            std::none_of(reversed.calls.begin(), reversed.calls.end(),
                         [](const PrinterCall& call) { return call.kind == PrinterCall::Print; }));
        QCOMPARE(reversed.calls.back().kind, PrinterCall::KillDoc);
    }
};

QTEST_MAIN(TestPrintRichText)
#include "tst_printrichtext.moc"
