// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/panecopy.h"
#include "pane/paneparts_p.h"
#include "pane/richtextpane.h"

#include <QtTest>
#include <QtWidgets>

using namespace quillon;

namespace {

// Texts with characters that the view shows like others: a no-break space like a blank, a lone
// CR, a lone LF, U+2029 and CR LF all as one line break.
const QList<std::pair<const char*, QString>>& TrickyTexts() {
    static const QList<std::pair<const char*, QString>> texts{
        {"no-break spaces", QString::fromUtf8("Neuer\u00a0Ordner\r\nx\u00a0y.txt\t\r\n")},
        {"line separator", QString::fromUtf8("a\u2028b\r\nc\u2028d.txt\t\r\n")},
        {"paragraph separator", QString::fromUtf8("a\u2029b\r\nc\u2029d.txt")},
        {"lone CR", QStringLiteral("a\rb\r\nc\rd.txt\t\r\n")},
        {"lone LF", QStringLiteral("a\nb\r\nc\nd.txt")},
        {"TAB and umlauts", QString::fromUtf8("Größe\t [ Länge: 1 KB ]\t\r\nÄußerst.txt\t\r\n")},
        {"outside the BMP", QString::fromUtf8("\U0001F4C1\u00a0Ordner\r\n\U0001F600.txt\u2029")},
        {"all of them", QString::fromUtf8("\u00a0a\rb\u2028c\u2029d\ne\tö\U0001F4C1\r\n")},
    };
    return texts;
}

bool IsBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator;
}

// The first text position at or after `position` that the view has a cursor position for:
// not inside a CR LF pair nor inside a surrogate pair.
int CursorPosition(const QString& text, int position) {
    if (position > 0 && position < text.size() &&
        ((text.at(position - 1) == QLatin1Char('\r') && text.at(position) == QLatin1Char('\n')) ||
         text.at(position).isLowSurrogate())) {
        ++position;
    }
    return position;
}

// Real key presses for any Latin-1 text, which QTest::keyClicks knows only in ASCII.
void TypeKeys(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
    }
}

// The lines as the view shows them.
QStringList ShownLines(const RichTextPane& pane) {
    QStringList lines;
    for (int i = 0; i < PaneParts::ShownLineCount(pane); ++i) {
        lines << PaneParts::ShownLine(pane, i);
    }
    return lines;
}

void PressCtrlEnd(RichTextPane& pane) {
    QTest::keyClick(&pane, Qt::Key_End, Qt::ControlModifier);
}

// How many text units the one line break starting at `position` has.
int BreakLength(const QString& text, int position) {
    return text.mid(position, 2) == QLatin1String("\r\n") ? 2 : 1;
}

} // namespace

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
        QCOMPARE(ShownLines(pane), (QStringList{QStringLiteral("first\t [ x ]\t"), "second", "",
                                                QString::fromUtf8("ä"), "", "end"}));
    }

    void viewCatchesUpWithoutAnExplicitFlush() {
        RichTextPane pane;
        pane.show();
        pane.Append(QStringLiteral("line\r\n"));
        QCOMPARE(PaneParts::ShownLineCount(pane), 1);
        QTRY_COMPARE(ShownLines(pane), (QStringList{"line", ""}));
    }

    void selectionCountsTextPositions() {
        RichTextPane pane;
        pane.show();
        pane.SetText(QStringLiteral("ab\r\ncd\r\n"));
        pane.SetSelStart(0);
        pane.SetSelLength(static_cast<int>(pane.TextLength()));
        QCOMPARE(pane.SelStart(), 0);
        QCOMPARE(pane.SelLength(), 8);
        QCOMPARE(pane.SelectedText(), QStringLiteral("ab\r\ncd\r\n"));
        pane.SetSelStart(4);
        QCOMPARE(pane.SelStart(), 4);
        QCOMPARE(pane.SelLength(), 0);
        // The caret stands at the start of the second line.
        QCOMPARE(pane.CursorPosition(), 4);
        QCOMPARE(PaneParts::Editor(pane).Text().LineOf(pane.CursorPosition()), 1);
        pane.SetSelStart(0);
        QCOMPARE(pane.SelLength(), 0);
        QCOMPARE(pane.CursorPosition(), 0);
    }

    void userTypingBecomesTheText() {
        RichTextPane pane;
        pane.show();
        pane.SetText(QStringLiteral("ab\r\n"));
        PressCtrlEnd(pane);
        QTest::keyClicks(&pane, QStringLiteral("cd"));
        QCOMPARE(pane.Text(), QStringLiteral("ab\r\ncd"));
        pane.Append(QStringLiteral("\r\n"));
        QCOMPARE(pane.Text(), QStringLiteral("ab\r\ncd\r\n"));
    }

    // One edit by key presses changes the text in the edit and nowhere else, and undo and redo
    // take it back and forth exactly.
    void editChangesOnlyTheEdit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        // The edit covers [from, from + removed) of the text.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("typed");
        for (const auto& [name, text] : TrickyTexts()) {
            const int size = static_cast<int>(text.size());
            const int middle = CursorPosition(text, size / 2);
            int firstBreak = 0;
            while (!IsBreak(text.at(firstBreak))) {
                ++firstBreak;
            }
            int lastBreak = size - 1;
            while (!IsBreak(text.at(lastBreak))) {
                --lastBreak;
            }
            if (text.at(lastBreak) == QLatin1Char('\n') && lastBreak > 0 &&
                text.at(lastBreak - 1) == QLatin1Char('\r')) {
                --lastBreak;
            }
            const int selectionEnd = size - (text.endsWith(QLatin1String("\r\n")) ? 3 : 1);
            QTest::addRow("%s: typed at the start", name) << text << "type" << 0 << 0 << "X";
            QTest::addRow("%s: typed in the middle", name)
                << text << "type" << middle << 0 << QString::fromUtf8("ü");
            QTest::addRow("%s: typed at the end", name) << text << "type" << size << 0 << "x";
            QTest::addRow("%s: Enter in the middle", name)
                << text << "enter" << middle << 0 << QString();
            QTest::addRow("%s: Delete at a line end", name)
                << text << "delete" << firstBreak << BreakLength(text, firstBreak) << QString();
            QTest::addRow("%s: Backspace over a line end", name)
                << text << "backspace" << lastBreak << BreakLength(text, lastBreak) << QString();
            QTest::addRow("%s: selection typed over", name)
                << text << "type" << 1 << CursorPosition(text, selectionEnd) - 1 << "Y";
        }
    }

    void editChangesOnlyTheEdit() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(int, from);
        QFETCH(int, removed);
        QFETCH(QString, typed);
        RichTextPane pane;
        pane.show();
        pane.SetText(text);
        QString inserted;
        if (key == QLatin1String("backspace")) {
            pane.SetSelStart(from + removed);
            QTest::keyClick(&pane, Qt::Key_Backspace);
        } else if (key == QLatin1String("delete")) {
            pane.SetSelStart(from);
            QTest::keyClick(&pane, Qt::Key_Delete);
        } else {
            pane.SetSelStart(from);
            pane.SetSelLength(removed);
            QCOMPARE(pane.SelLength(), removed);
            if (key == QLatin1String("enter")) {
                QTest::keyClick(&pane, Qt::Key_Return);
                inserted = QStringLiteral("\r\n");
            } else {
                TypeKeys(&pane, typed);
                inserted = typed;
            }
        }
        const QString edited = text.left(from) + inserted + text.mid(from + removed);
        QCOMPARE(pane.Text(), edited);
        QCOMPARE(pane.TextLength(), edited.size());
        QCOMPARE(pane.SelStart(), from + static_cast<int>(inserted.size()));

        QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(pane.Text(), text);
        QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(pane.Text(), edited);
        QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(pane.Text(), text);
    }

    // Key by key from the end to the start, then undone step by step and redone: undo steps
    // that cover several keys put back each line break as it was.
    void everyKeyUndone_data() {
        QTest::addColumn<QString>("text");
        for (const auto& [name, text] : TrickyTexts()) {
            QTest::newRow(name) << text;
        }
    }

    void everyKeyUndone() {
        QFETCH(QString, text);
        RichTextPane pane;
        pane.show();
        pane.SetText(text);
        PressCtrlEnd(pane);
        while (pane.TextLength() > 0) {
            const QString before = pane.Text();
            QTest::keyClick(&pane, Qt::Key_Backspace);
            QVERIFY(pane.TextLength() < before.size());
            QVERIFY(before.startsWith(pane.Text()));
        }
        for (int i = 0; i < text.size() && pane.Text() != text; ++i) {
            const QString before = pane.Text();
            QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(text.startsWith(pane.Text()));
            QVERIFY(pane.TextLength() > before.size());
        }
        QCOMPARE(pane.Text(), text);
        while (PaneParts::Editor(pane).IsRedoAvailable()) {
            QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCOMPARE(pane.Text(), QString());
    }

    // Deleting what stood between a lone CR and a lone LF makes them one CR LF line break; the
    // caret never stands between the two, and undo brings the lone ones back.
    void loneCrAndLfBroughtTogether() {
        RichTextPane pane;
        pane.show();
        pane.SetText(QStringLiteral("a\rb\nc\r\nd"));
        pane.SetSelStart(3);
        QTest::keyClick(&pane, Qt::Key_Backspace);
        QCOMPARE(pane.Text(), QStringLiteral("a\r\nc\r\nd"));
        QCOMPARE(ShownLines(pane), (QStringList{"a", "c", "d"}));
        QCOMPARE(pane.SelStart(), 3);
        QTest::keyClicks(&pane, QStringLiteral("X"));
        QCOMPARE(pane.Text(), QStringLiteral("a\r\nXc\r\nd"));
        pane.SetSelStart(7);
        QTest::keyClicks(&pane, QStringLiteral("Y"));
        QCOMPARE(pane.Text(), QStringLiteral("a\r\nXc\r\nYd"));
        PaneParts::Editor(pane).Undo();
        PaneParts::Editor(pane).Undo();
        PaneParts::Editor(pane).Undo();
        QCOMPARE(pane.Text(), QStringLiteral("a\rb\nc\r\nd"));
        QCOMPARE(ShownLines(pane), (QStringList{"a", "b", "c", "d"}));
    }

    // Appends not yet in the view stay behind whatever the user types at the view's end.
    void typingWhileAppendsWait_data() {
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("waiting");
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<QString>("expected");
        QTest::newRow("typed at the start") << QStringList{"eins\r\n"} << QStringList{"zwei\r\n"}
                                            << false << QStringLiteral("Xeins\r\nzwei\r\n");
        QTest::newRow("typed at the end") << QStringList{"eins\r\n"} << QStringList{"zwei\r\n"}
                                          << true << QStringLiteral("eins\r\nXzwei\r\n");
        QTest::newRow("CR LF split between shown and waiting")
            << QStringList{"eins\r"} << QStringList{"\nzwei", "\r\n"} << true
            << QStringLiteral("eins\r\nXzwei\r\n");
        QTest::newRow("lone CR shown, more waiting") << QStringList{"eins\r"} << QStringList{"zwei"}
                                                     << true << QStringLiteral("eins\rXzwei");
    }

    void typingWhileAppendsWait() {
        QFETCH(QStringList, shown);
        QFETCH(QStringList, waiting);
        QFETCH(bool, atEnd);
        QFETCH(QString, expected);
        RichTextPane pane;
        pane.show();
        for (const QString& piece : shown) {
            pane.Append(piece);
        }
        pane.FlushView();
        for (const QString& piece : waiting) {
            pane.Append(piece);
        }
        QTest::keyClick(&pane, atEnd ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(&pane, QStringLiteral("X"));
        QCOMPARE(pane.Text(), expected);
        pane.FlushView();
        QCOMPARE(pane.Text(), expected);
        // The view shows the text, and a key after the X in the view acts on the X.
        QCOMPARE(ShownLines(pane), QString(expected)
                                       .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                       .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                       .split(QLatin1Char('\n')));
        pane.SetSelStart(static_cast<int>(expected.indexOf(QLatin1Char('X'))) + 1);
        QTest::keyClick(&pane, Qt::Key_Backspace);
        QCOMPARE(pane.Text(), expected.remove(QLatin1Char('X')));
        // Keys reach the lines that came in after the first edit too.
        PressCtrlEnd(pane);
        QTest::keyClick(&pane, Qt::Key_Backspace);
        QTest::keyClicks(&pane, QStringLiteral("Z"));
        expected.chop(expected.endsWith(QLatin1String("\r\n")) ? 2 : 1);
        QCOMPARE(pane.Text(), expected + QLatin1Char('Z'));
    }

    // Undo takes back what the user typed, never what the program appended.
    void undoLeavesAppendedText() {
        RichTextPane pane;
        pane.show();
        pane.Append(QStringLiteral("listing\r\n"));
        pane.FlushView();
        PressCtrlEnd(pane);
        QTest::keyClicks(&pane, QStringLiteral("x"));
        QCOMPARE(pane.Text(), QStringLiteral("listing\r\nx"));
        PaneParts::Editor(pane).Undo();
        QCOMPARE(pane.Text(), QStringLiteral("listing\r\n"));
        PaneParts::Editor(pane).Undo();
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
        QCOMPARE(PaneParts::ShownLine(pane, 0), name);
        const auto layout = PaneParts::Layouts(pane).PartAt(0, 0).layout;
        QCOMPARE(layout->font().family(), QStringLiteral("DejaVu Sans"));
        qsizetype glyphs = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            for (const QGlyphRun& run : layout->lineAt(i).glyphRuns()) {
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
        QCOMPARE(QFontMetricsF(LetterByLetter(pane.font())).horizontalAdvance(text),
                 QFontMetricsF(pane.font()).horizontalAdvance(text));
        QCOMPARE(QFontInfo(LetterByLetter(pane.font())).family(), QFontInfo(pane.font()).family());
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
