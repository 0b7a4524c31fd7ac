#include "pane/panecopy.h"
#include "pane/richtextpane.h"

#include <QtTest>
#include <QtWidgets>

using namespace quillon;

class TestRichTextPane : public QObject {
    Q_OBJECT

private slots:
    void textRoundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("CR LF lines") << QStringLiteral("eins\r\nzwei\r\n");
        QTest::newRow("TAB fields") << QStringLiteral("/tmp/a b.txt\t [ Length: 1 Bytes ]\t\r\n");
        QTest::newRow("umlauts and sharp s") << QString::fromUtf8("Größe\tÄußerst\r\nüber\r\n");
        QTest::newRow("lone LF and lone CR") << QStringLiteral("a\nb\rc\r\n");
        QTest::newRow("ends in CR") << QStringLiteral("a\r");
        QTest::newRow("outside the BMP") << QString::fromUtf8("\xF0\x9F\x93\x81 dir\r\n");
    }

    void textRoundTrip() {
        QFETCH(QString, text);
        for (bool visible : {false, true}) {
            RichTextPane pane;
            pane.setVisible(visible);
            pane.SetText(text);
            QCOMPARE(pane.Text(), text);
            QCOMPARE(pane.TextLength(), text.size());
        }
    }

    // Appends must give what replacing the whole text would, also when a CR LF is split
    // between two appends and the view is brought up to date in between.
    void appendEqualsReplace() {
        const QStringList pieces{"first",      "\t",   " [ x ]\t", "\r", "\n",
                                 "second\r\n", "\r\n", "ä\r",      "\n", "\r\nend"};
        RichTextPane pane;
        pane.show();
        QString expected;
        int i = 0;
        for (const QString& piece : pieces) {
            pane.Append(piece);
            expected += piece;
            if (++i % 2 == 0) {
                pane.FlushView();
            }
            QCOMPARE(pane.Text(), expected);
        }
        pane.FlushView();
        QCOMPARE(pane.toPlainText(), QStringLiteral("first\t [ x ]\t\nsecond\n\nä\n\nend"));
    }

    void viewCatchesUpWithoutAnExplicitFlush() {
        RichTextPane pane;
        pane.show();
        pane.Append(QStringLiteral("line\r\n"));
        QTRY_COMPARE(pane.toPlainText(), QStringLiteral("line\n"));
    }

    void selectionCountsTextPositions() {
        RichTextPane pane;
        pane.show();
        pane.SetText(QStringLiteral("ab\r\ncd\r\n"));
        pane.SetSelStart(0);
        pane.SetSelLength(static_cast<int>(pane.TextLength()));
        QCOMPARE(pane.SelStart(), 0);
        QCOMPARE(pane.SelLength(), 8);
        QCOMPARE(pane.textCursor().selectedText().size(), 6);
        pane.SetSelStart(4);
        QCOMPARE(pane.SelStart(), 4);
        QCOMPARE(pane.SelLength(), 0);
        QCOMPARE(pane.textCursor().position(), 3);
        pane.SetSelStart(0);
        QVERIFY(!pane.textCursor().hasSelection());
    }

    void userTypingBecomesTheText() {
        RichTextPane pane;
        pane.show();
        pane.SetText(QStringLiteral("ab\r\n"));
        pane.moveCursor(QTextCursor::End);
        QTest::keyClicks(&pane, QStringLiteral("cd"));
        QCOMPARE(pane.Text(), QStringLiteral("ab\r\ncd"));
        pane.Append(QStringLiteral("\r\n"));
        QCOMPARE(pane.Text(), QStringLiteral("ab\r\ncd\r\n"));
    }

    // Undo takes back what the user typed, never what the program appended.
    void undoLeavesAppendedText() {
        RichTextPane pane;
        pane.show();
        pane.Append(QStringLiteral("listing\r\n"));
        pane.FlushView();
        pane.moveCursor(QTextCursor::End);
        QTest::keyClicks(&pane, QStringLiteral("x"));
        QCOMPARE(pane.Text(), QStringLiteral("listing\r\nx"));
        pane.undo();
        QCOMPARE(pane.Text(), QStringLiteral("listing\r\n"));
        pane.undo();
        QCOMPARE(pane.Text(), QStringLiteral("listing\r\n"));
    }

    void disabledPaneTakesNoInput() {
        RichTextPane pane;
        pane.show();
        pane.SetText(QStringLiteral("x"));
        pane.setEnabled(false);
        QTest::keyClicks(&pane, QStringLiteral("typed"));
        QCOMPARE(pane.Text(), QStringLiteral("x"));
    }

    // Names are shown letter by letter: one glyph per character, no ligatures.
    void viewDrawsLetterByLetter_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("fi") << QStringLiteral("fixture");
        QTest::newRow("fl") << QStringLiteral("flag");
        QTest::newRow("ffi") << QStringLiteral("office");
        QTest::newRow("ffl") << QStringLiteral("waffle");
    }

    void viewDrawsLetterByLetter() {
        QFETCH(QString, name);
        RichTextPane pane;
        pane.show();
        pane.SetText(name);
        // A font set while the pane shows text reaches the view the same way.
        pane.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        // Painting lays the shown lines out.
        pane.grab();
        const QTextBlock block = pane.document()->firstBlock();
        QCOMPARE(block.text(), name);
        qsizetype glyphs = 0;
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            for (const QGlyphRun& run : block.layout()->lineAt(i).glyphRuns()) {
                glyphs += run.glyphIndexes().size();
            }
        }
        QCOMPARE(glyphs, name.size());
    }

    // Only ligatures go: text without them is as wide as in the pane's font, so lines wrap
    // and pages break where they would anyway.
    void viewFontKeepsAdvances_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("kerned capitals") << QStringLiteral("AVATAR Wave To Ty");
        QTest::newRow("listing line")
            << QString::fromUtf8("/home/anna/Dokumente/Brief_1.odt\t [ Länge: 7 KB ]");
    }

    void viewFontKeepsAdvances() {
        QFETCH(QString, text);
        RichTextPane pane;
        pane.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        QCOMPARE(QFontMetricsF(pane.ViewFont()).horizontalAdvance(text),
                 QFontMetricsF(pane.font()).horizontalAdvance(text));
        QCOMPARE(QFontInfo(pane.ViewFont()).family(), QFontInfo(pane.font()).family());
    }

    void paneCopy() {
        RichTextPane visible;
        RichTextPane copy;
        visible.show();
        copy.SetText(QStringLiteral("old copy"));
        visible.SetText(QString::fromUtf8("Verzeichnis: /tmp\r\n\r\nä.txt\t\r\n"));
        PaneCopy(visible, copy);
        QCOMPARE(copy.Text(), visible.Text());
        QCOMPARE(visible.Text(), QString::fromUtf8("Verzeichnis: /tmp\r\n\r\nä.txt\t\r\n"));
        // The visible pane keeps what the user had selected.
        visible.SetSelStart(2);
        PaneCopy(visible, copy);
        QCOMPARE(visible.SelStart(), 2);
    }
};

QTEST_MAIN(TestRichTextPane)
#include "tst_richtextpane.moc"
