// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/failure.h"
#include "platform/printer.h"
#include "support/pdftext.h"

#include <QPrinter>
#include <QtTest>

#include <optional>

using namespace quillon;
using namespace quillon::platform;

namespace {

// Every surface here gets this font; the height checks compare text against one line of "x" in the
// same font, so the exact size does not matter.
QFont TestFont() {
    return QFont(QStringLiteral("DejaVu Sans"), 10);
}

// HighResolution ties the printer's resolution to its pixels, and the pixel-to-twip check below
// divides by that resolution: at 1200 dpi, 8 pixels are 8 * 1440 / 1200 = 9.6 twips.
std::unique_ptr<QPrinter> PdfPrinter(const QString& file) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
}

// Returns the first word whose text matches exactly, so a repeated word yields its earliest
// occurrence; std::nullopt when none matches.
std::optional<testing::PdfWord> FindWord(const std::vector<testing::PdfWord>& words,
                                         const QString& text) {
    for (const auto& word : words) {
        if (word.text == text) {
            return word;
        }
    }
    return std::nullopt;
}

} // namespace

// All slots share m_dir, each writing its own file name, so one test's PDF never stands in for
// another's.
class TestPrinter : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Lines are split at each CR LF pair, so a trailing pair adds an empty second line and two
    // pairs in a row make three lines.
    void textHeightCountsLinesPerCrLf_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("one line") << QStringLiteral("Seite: 1") << 1;
        QTest::newRow("ends in CR LF") << QStringLiteral("Ausdruck vom  01.02.26\r\n") << 2;
        QTest::newRow("empty line inside") << QStringLiteral("a\r\n\r\nb") << 3;
        QTest::newRow("lone LF is no line break") << QStringLiteral("a\nb") << 1;
    }

    void textHeightCountsLinesPerCrLf() {
        QFETCH(QString, text);
        QFETCH(int, lines);
        auto printer = PdfPrinter(m_dir.filePath(QStringLiteral("unused.pdf")));
        QPrinterSurface surface(*printer, TestFont());
        QVERIFY(surface.TextHeight(QStringLiteral("x")) > 0);
        // Each line counts as one "x" high: "a\r\n\r\nb" must be 3 * TextHeight("x").
        QCOMPARE(surface.TextHeight(text), lines * surface.TextHeight(QStringLiteral("x")));
        // The widest line decides the width.
        QCOMPARE(surface.TextWidth(QStringLiteral("ab\r\nabcdef\r\nabc")),
                 surface.TextWidth(QStringLiteral("abcdef")));
    }

    void printMovesDownAndBackToTheLeftEdge() {
        const QString file = m_dir.filePath(QStringLiteral("moves.pdf"));
        auto printer = PdfPrinter(file);
        QPrinterSurface surface(*printer, TestFont());
        surface.SetCurrentX(500);
        surface.SetCurrentY(700);
        surface.Print(QStringLiteral("eins\r\nzwei"));
        // Printing two lines returns X to the left edge and moves Y down by both lines: 700 + 2 *
        // TextHeight("x").
        QCOMPARE(surface.CurrentX(), 0.0);
        QCOMPARE(surface.CurrentY(), 700 + 2 * surface.TextHeight(QStringLiteral("x")));
        // Dropping the document keeps this test from depending on how an unended surface finishes.
        surface.KillDoc();
    }

    // Twips on the surface are twips on paper, counted from the printable area's corner, and
    // each page of the document is a page of the PDF.
    void drawsWhereTheTwipsSay() {
        const QString file = m_dir.filePath(QStringLiteral("geometry.pdf"));
        auto printer = PdfPrinter(file);
        // The printable area's top-left corner in points; at 20 twips to the point, 1440 twips
        // land 72 pt from it and 2880 twips land 144 pt from it.
        const QPointF origin = printer->pageLayout().paintRect(QPageLayout::Point).topLeft();
        {
            QPrinterSurface surface(*printer, TestFont());
            QCOMPARE(surface.ScaleY(8, vbPixels, surface.ScaleMode()),
                     8 * 1440.0 / printer->resolution());
            // ScaleWidth is in twips, so it must equal the printable width in points times 20,
            // within one twip.
            QVERIFY(std::abs(surface.ScaleWidth() -
                             printer->pageLayout().paintRect(QPageLayout::Point).width() * 20) <
                    1.0);
            surface.SetCurrentX(1440);
            surface.SetCurrentY(2880);
            surface.Print(QStringLiteral("Oben"));
            surface.NewPage();
            surface.SetCurrentX(2880);
            surface.SetCurrentY(1440);
            surface.Print(QStringLiteral("Zweite"));
            // EndDoc must come before the checks below, which read the finished PDF's pages and
            // words.
            surface.EndDoc();
        }
        QCOMPARE(testing::PdfPageCount(file), 2);
        const auto words = testing::PdfWords(file);
        const auto first = FindWord(words, QStringLiteral("Oben"));
        const auto second = FindWord(words, QStringLiteral("Zweite"));
        QVERIFY(first && second);
        QCOMPARE(first->page, 1);
        QCOMPARE(second->page, 2);
        // The word's box starts at the glyph, a little right of and below the print position.
        QVERIFY(std::abs(first->xMin - (origin.x() + 72)) < 2);
        // Y gets a wider tolerance than X, since the glyph box begins below the print position.
        QVERIFY(std::abs(first->yMin - (origin.y() + 144)) < 4);
        QVERIFY(std::abs(second->xMin - (origin.x() + 144)) < 2);
        QVERIFY(std::abs(second->yMin - (origin.y() + 72)) < 4);
    }

    void printerThatCannotOpenIsError482() {
        auto printer = PdfPrinter(m_dir.filePath(QStringLiteral("missing/dir/out.pdf")));
        QPrinterSurface surface(*printer, TestFont());
        try {
            // Asking for hDC makes the surface open the printer, and the output directory does not
            // exist, so opening fails here.
            surface.hDC();
            QFAIL("opening should fail");
        } catch (const Failure& failure) {
            QCOMPARE(failure.Number, failure::PrinterError);
        }
    }

    // A document that is not ended never reaches its destination.
    void unfinishedDocumentLeavesNothing_data() {
        QTest::addColumn<bool>("killExplicitly");
        QTest::newRow("KillDoc") << true;
        QTest::newRow("surface goes away unfinished") << false;
    }

    void unfinishedDocumentLeavesNothing() {
        QFETCH(bool, killExplicitly);
        const QString file = m_dir.filePath(QStringLiteral("unfinished.pdf"));
        auto printer = PdfPrinter(file);
        {
            QPrinterSurface surface(*printer, TestFont());
            surface.Print(QStringLiteral("halb"));
            surface.NewPage();
            // The file appears while the document is still open; the check after the block shows
            // it is removed when the document is not ended.
            QVERIFY(QFile::exists(file));
            if (killExplicitly) {
                surface.KillDoc();
            }
        }
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_MAIN(TestPrinter)
#include "tst_printer.moc"
