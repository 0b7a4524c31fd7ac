// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/paneparts_p.h"
#include "pane/richtextpane.h"

#include <QtTest>
#include <QtWidgets>

using namespace quillon;

namespace {

// A pane on screen with the focus and the text, the caret at `caret`.
void Prepare(RichTextPane& pane, const QString& text, int caret = 0) {
    pane.resize(400, 200);
    pane.show();
    pane.setFocus();
    pane.SetText(text);
    pane.SetSelStart(caret);
}

QString Lines(int count, const QString& wide = {}, int wideAt = -1) {
    QString text;
    for (int i = 0; i < count; ++i) {
        text += i == wideAt ? wide : QStringLiteral("line %1").arg(i);
        text += QStringLiteral("\r\n");
    }
    return text;
}

// A move of the mouse with the left button held, as during a drag.
void DragTo(RichTextPane& pane, const QPoint& point) {
    QMouseEvent move(QEvent::MouseMove, point, pane.viewport()->mapToGlobal(point), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pane.viewport(), &move);
}

} // namespace

// What the view shows of the text: where it stands as the text grows and shrinks, while the
// user drags a selection, and how the caret looks.
class TestPaneView : public QObject {
    Q_OBJECT

private slots:
    // While the view stands at the end it follows the appends, run after run, also when a wide
    // line brings the horizontal scroll bar and takes a line of room; scrolled up by the user,
    // it stays there; back at the end, it follows again.
    void viewFollowsTheEnd_data() {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("scrollUp");
        QTest::newRow("at the end") << false << false;
        QTest::newRow("at the end, a wide line") << true << false;
        QTest::newRow("scrolled up") << false << true;
        QTest::newRow("scrolled up, a wide line") << true << true;
    }

    void viewFollowsTheEnd() {
        QFETCH(bool, wide);
        QFETCH(bool, scrollUp);
        RichTextPane pane;
        Prepare(pane, QString());
        QScrollBar* bar = pane.verticalScrollBar();
        qsizetype lines = 1;
        // One run as the structure copy makes it: line after line, the window turning between.
        const auto run = [&](int count, bool withWideLine) {
            for (int i = 0; i < count; ++i) {
                QString line = QStringLiteral("entry %1").arg(lines);
                if (withWideLine && i == count / 2) {
                    line += QString(300, u'w');
                }
                pane.Append(line + QStringLiteral("\r\n"));
                ++lines;
                QCoreApplication::processEvents();
            }
            QTRY_COMPARE(PaneParts::ShownLineCount(pane), lines);
            // What painting finds out about the lines' widths settles too.
            pane.repaint();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
        const auto lastLineInView = [&] {
            const QRect last = PaneParts::CursorRect(pane, pane.TextLength());
            return last.top() >= 0 && last.bottom() < pane.viewport()->height();
        };
        run(52, false);
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(lastLineInView());
        int left = bar->maximum();
        if (scrollUp) {
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            left = bar->value();
            QVERIFY(left < bar->maximum());
        }
        run(50, wide);
        run(50, false);
        QCOMPARE(pane.horizontalScrollBar()->isVisible(), wide);
        QCOMPARE(bar->maximum(), lines - bar->pageStep());
        if (scrollUp) {
            QCOMPARE(bar->value(), left);
            QVERIFY(!lastLineInView());
            // Back at the end by the user's hand, the view follows once more.
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            run(30, false);
        }
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(lastLineInView());
    }

    // The horizontal range is as wide as the widest line: after a wide line is undone or cut it
    // shrinks back, to nothing or to the widest line left, in sight or not.
    void horizontalRangeShrinksBack_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("undo");
        const QString wide = QString(120, u'm');
        QTest::newRow("narrow lines, undo") << Lines(5) << true;
        QTest::newRow("narrow lines, cut") << Lines(5) << false;
        QTest::newRow("a wide line out of sight, undo") << Lines(200, wide, 150) << true;
        QTest::newRow("a wide line out of sight, cut") << Lines(200, wide, 150) << false;
    }

    void horizontalRangeShrinksBack() {
        QFETCH(QString, text);
        QFETCH(bool, undo);
        RichTextPane pane;
        Prepare(pane, text, 0);
        QScrollBar* bar = pane.horizontalScrollBar();
        pane.repaint();
        QCoreApplication::processEvents();
        const int before = bar->maximum();
        QTest::keyClick(&pane, Qt::Key_End);
        QTest::keyClicks(&pane, QString(300, u'w'));
        pane.repaint();
        QCoreApplication::processEvents();
        QVERIFY(bar->maximum() > before);
        QVERIFY(bar->value() > 0);
        if (undo) {
            QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
        } else {
            QTest::keyClick(&pane, Qt::Key_Home, Qt::ShiftModifier);
            QTest::keyClick(&pane, Qt::Key_X, Qt::ControlModifier);
        }
        pane.repaint();
        QCoreApplication::processEvents();
        QCOMPARE(bar->maximum(), before);
    }

    // Held still below or above the pane while dragging, the mouse keeps the view moving and
    // the selection growing, until it comes back in or the button is let go.
    void dragScrollsWhileTheMouseHoldsStill_data() {
        QTest::addColumn<bool>("down");
        QTest::newRow("below") << true;
        QTest::newRow("above") << false;
    }

    void dragScrollsWhileTheMouseHoldsStill() {
        QFETCH(bool, down);
        RichTextPane pane;
        const QString text = Lines(300);
        Prepare(pane, text, down ? 0 : static_cast<int>(text.size()));
        QScrollBar* bar = pane.verticalScrollBar();
        bar->setValue(down ? 0 : bar->maximum());
        const int start = bar->value();
        const QPoint inside = PaneParts::CursorRect(pane, pane.CursorPosition()).center();
        QTest::mousePress(pane.viewport(), Qt::LeftButton, Qt::NoModifier, inside);
        const int height = pane.viewport()->height();
        const QPoint outside(inside.x(), down ? height + 10 : -10);
        DragTo(pane, outside);
        QTest::qWait(400);
        const int moved = std::abs(bar->value() - start);
        QVERIFY2(moved > 2, qPrintable(QString::number(moved)));
        // The selection reaches into the lines the view moved to.
        const qsizetype caretLine = PaneParts::Editor(pane).Text().LineOf(pane.CursorPosition());
        QVERIFY(caretLine >= bar->value() && caretLine < bar->value() + bar->pageStep() + 1);
        QCOMPARE(pane.SelLength() > 0, true);
        // Back inside, the view stands still.
        DragTo(pane, inside);
        const int still = bar->value();
        QTest::qWait(200);
        QCOMPARE(bar->value(), still);
        // Outside again and let go: it stops.
        DragTo(pane, outside);
        QTest::mouseRelease(pane.viewport(), Qt::LeftButton, Qt::NoModifier, outside);
        const int released = bar->value();
        QTest::qWait(200);
        QCOMPARE(bar->value(), released);
    }

    // In overwrite mode the caret covers the character that typing replaces.
    void overwriteCaretIsABlock() {
        QApplication::setCursorFlashTime(0);
        RichTextPane pane;
        Prepare(pane, QStringLiteral("MMMM"), 1);
        QVERIFY(QTest::qWaitForWindowActive(&pane));
        const QImage insert = pane.viewport()->grab().toImage();
        QTest::keyClick(&pane, Qt::Key_Insert);
        const QImage overwrite = pane.viewport()->grab().toImage();
        QTest::keyClick(&pane, Qt::Key_Insert);
        const QImage insertAgain = pane.viewport()->grab().toImage();
        QCOMPARE(insertAgain, insert);
        int changed = 0;
        for (int y = 0; y < insert.height(); ++y) {
            for (int x = 0; x < insert.width(); ++x) {
                changed += insert.pixel(x, y) != overwrite.pixel(x, y);
            }
        }
        // A block at least half as wide as an M and as tall as a line.
        const QFontMetrics metrics(pane.font());
        QVERIFY2(changed > metrics.horizontalAdvance(u'M') * metrics.height() / 2,
                 qPrintable(QString::number(changed)));
    }
};

QTEST_MAIN(TestPaneView)
#include "tst_paneview.moc"
