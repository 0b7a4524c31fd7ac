// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/layoutcache.h"

#include <QtTest>

using namespace quillon;

namespace {

LineFormat Format() {
    LineFormat format;
    format.font = LetterByLetter(QFont(QStringLiteral("DejaVu Sans"), 10));
    format.tabStopDistance = 80;
    format.showControls = true;
    return format;
}

// A line of `length` units of words, with a pair outside the BMP across the first part border
// of a long line and a TAB now and then.
QString LongLine(qsizetype length) {
    QString line;
    for (int i = 0; line.size() < length; ++i) {
        line += QStringLiteral("word%1 ").arg(i);
        if (i % 97 == 0) {
            line += QLatin1Char('\t');
        }
    }
    line.truncate(length);
    line.replace(1023, 2, QString::fromUtf8("\U0001F4C1"));
    return line;
}

double PlainX(const QString& text, qsizetype column) {
    QTextLayout layout(ShownText(text), Format().font);
    QTextOption option;
    option.setTabStopDistance(80);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e7);
    layout.endLayout();
    return line.cursorToX(static_cast<int>(column));
}

} // namespace

class TestLayoutCache : public QObject {
    Q_OBJECT

private slots:
    // A line of ordinary length is one layout, placed as a plain layout of the line places it,
    // and a column and its x lead to each other.
    void shortLineIsLaidOutWhole() {
        PaneText text;
        const QString line = QString::fromUtf8("Gr\u00f6\u00dfe\t [ 1 KB ]\u0001\u2028x");
        text.SetText(line + QStringLiteral("\r\nnext"));
        LayoutCache cache(text);
        cache.SetFormat(Format());
        QCOMPARE(cache.PartAt(0, 3).column, 0);
        QCOMPARE(cache.PartAt(0, 3).layout->text(), ShownText(line));
        for (qsizetype column = 0; column <= line.size(); ++column) {
            QCOMPARE(cache.X(0, column), PlainX(line, column));
            QCOMPARE(cache.Column(0, cache.X(0, column)), column);
        }
        QCOMPARE(cache.Width(0), PlainX(line, line.size()));
        QCOMPARE(cache.LayoutsMade(), 1);
    }

    // A long line is laid out in parts, only where it is looked at; the parts join without a
    // gap, never split a surrogate pair, and keep the TAB stops of the whole line.
    void longLineInParts() {
        PaneText text;
        const QString line = LongLine(200000);
        text.SetText(line);
        LayoutCache cache(text);
        cache.SetFormat(Format());
        const std::vector<LayoutCache::Part> start = cache.PartsBetween(0, 0, 1000);
        QVERIFY(!start.empty());
        QVERIFY(cache.LayoutsMade() <= 3);
        QCOMPARE(start.front().column, 0);
        // The pair across the first border stays whole in the first part.
        QCOMPARE(cache.PartAt(0, 1024).column, 0);
        QCOMPARE(cache.PartAt(0, 1025).column, 1025);
        QCOMPARE(cache.PartAt(0, 0).layout->text().size(), 1025);

        const double far = cache.X(0, 150000);
        const std::vector<LayoutCache::Part> parts = cache.PartsBetween(0, far - 500, far + 20000);
        QVERIFY(parts.size() >= 2);
        QVERIFY(cache.LayoutsMade() < 20);
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            const QTextLine row = parts[i].layout->lineAt(0);
            const QTextLine next = parts[i + 1].layout->lineAt(0);
            QCOMPARE(parts[i].column + parts[i].layout->text().size(), parts[i + 1].column);
            QCOMPARE(row.cursorToX(static_cast<int>(parts[i].layout->text().size())), next.x());
        }
        for (const LayoutCache::Part& part : parts) {
            const QString shown = part.layout->text();
            for (qsizetype i = 0; i < shown.size(); ++i) {
                if (shown.at(i) == u'\t') {
                    const double after = part.layout->lineAt(0).cursorToX(static_cast<int>(i + 1));
                    QCOMPARE(std::fmod(after, 80.0), 0.0);
                }
            }
            for (qsizetype column : {part.column, part.column + 17}) {
                QCOMPARE(cache.Column(0, cache.X(0, column)), column);
            }
        }
    }

    // An edit lays out again only the lines it touched; the lines after it keep their layouts
    // under their new numbers.
    void editsKeepOtherLines() {
        PaneText text;
        QString lines;
        for (int i = 0; i < 20; ++i) {
            lines += QStringLiteral("line %1\r\n").arg(i);
        }
        text.SetText(lines);
        LayoutCache cache(text);
        cache.SetFormat(Format());
        auto layOutAll = [&] {
            for (qsizetype line = 0; line < text.LineCount(); ++line) {
                QCOMPARE(cache.PartAt(line, 0).layout->text(), ShownText(text.LineText(line)));
            }
        };
        layOutAll();
        const qsizetype made = cache.LayoutsMade();
        cache.TextChanged(
            text.Replace(text.LineStart(5) + 2, text.LineStart(5) + 2, QStringLiteral("X")));
        layOutAll();
        QCOMPARE(cache.LayoutsMade(), made + 1);
        cache.TextChanged(text.Replace(text.LineStart(2) + 1, text.LineStart(2) + 1,
                                       QStringLiteral("\r\nnew\r\n")));
        layOutAll();
        QCOMPARE(cache.LayoutsMade(), made + 4);
        cache.TextChanged(text.Replace(text.LineStart(1), text.LineStart(4), QString()));
        layOutAll();
        QCOMPARE(cache.LayoutsMade(), made + 5);
    }

    // Typing into a long line leaves the row in sight where it was: what comes before the
    // edit keeps its place, and only the part edited is shaped again.
    void typingInALongLine() {
        PaneText text;
        text.SetText(LongLine(300000));
        LayoutCache cache(text);
        cache.SetFormat(Format());
        const qsizetype column = 200000;
        const double x = cache.X(0, column);
        cache.PartsBetween(0, x - 400, x + 400);
        const double before = cache.X(0, column - 300);
        const qsizetype made = cache.LayoutsMade();
        for (int key = 0; key < 5; ++key) {
            cache.TextChanged(text.Replace(column + key, column + key, QStringLiteral("k")));
            cache.PartsBetween(0, x - 400, x + 400);
            QCOMPARE(cache.X(0, column - 300), before);
        }
        QVERIFY2(cache.LayoutsMade() - made <= 10,
                 qPrintable(QString::number(cache.LayoutsMade())));
        QCOMPARE(cache.PartAt(0, column).layout->text(),
                 text.LineText(0).mid(cache.PartAt(0, column).column,
                                      cache.PartAt(0, column).layout->text().size()));
    }

    // Appends that lengthen the last line are laid out, though nobody said the line changed.
    void appendsToTheLastLine() {
        PaneText text;
        text.Append(QStringLiteral("a\r\nlast"));
        LayoutCache cache(text);
        cache.SetFormat(Format());
        const double width = cache.Width(1);
        text.Append(QStringLiteral(" line"));
        QVERIFY(cache.Width(1) > width);
        QCOMPARE(cache.PartAt(1, 0).layout->text(), QStringLiteral("last line"));
    }

    // Wrapped, a line is one layout of as many rows as the width needs.
    void wrappedLines() {
        PaneText text;
        text.SetText(QStringLiteral("word ").repeated(200) + QStringLiteral("\r\n"));
        LayoutCache cache(text);
        LineFormat format = Format();
        format.wrapWidth = 300;
        format.showControls = false;
        cache.SetFormat(format);
        const QTextLayout* layout = cache.PartAt(0, 0).layout;
        QVERIFY(layout->lineCount() > 5);
        for (int row = 0; row < layout->lineCount(); ++row) {
            QVERIFY(layout->lineAt(row).naturalTextWidth() <= 300);
        }
        QCOMPARE(cache.PartAt(0, 900).layout, layout);
        QCOMPARE(cache.PartAt(1, 0).layout->lineCount(), 1);
    }
};

QTEST_MAIN(TestLayoutCache)
#include "tst_layoutcache.moc"
