// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/direntries.h"
#include "platform/namecharacters.h"

#include <QtTest>

using namespace quillon::platform;

namespace {

// Feeds each piece through one TerminalRecordEscape and calls Finish once after the last, so a
// record split into pieces must come out the same as when it is appended whole.
QByteArray Escaped(RecordSyntax syntax, const QByteArrayList& pieces) {
    TerminalRecordEscape escape(syntax);
    QByteArray out;
    for (const QByteArray& piece : pieces) {
        escape.Append(out, piece);
    }
    escape.Finish(out);
    return out;
}

} // namespace

// Registers the enum with Qt's meta-type system, so that addColumn<RecordSyntax> and QFETCH can
// carry it through the data rows.
Q_DECLARE_METATYPE(quillon::platform::RecordSyntax)

// Which characters of a name never reach a screen raw, and how records escape them.
class TestNameCharacters : public QObject {
    Q_OBJECT

private slots:
    // A name reads as itself: what a screen would act on or draw as nothing shows as "?", the
    // characters beside those ranges as they are.
    void shownNameMasksWhatAScreenActsOn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ESC and BEL: a window title")
            << QStringLiteral("a\x1b]0;title\x07.txt") << QStringLiteral("a?]0;title?.txt");
        QTest::newRow("backspace and DEL")
            << QStringLiteral("ab\bc\x7f") << QStringLiteral("ab?c?");
        QTest::newRow("C1: CSI, NEL")
            << QStringLiteral("x\u009b2Jy\u0085\u0080\u009f") << QStringLiteral("x?2Jy???");
        QTest::newRow("bidi override")
            << QStringLiteral("bidi\u202etxt.exe") << QStringLiteral("bidi?txt.exe");
        QTest::newRow("bidi embeddings and isolates")
            << QStringLiteral("\u202a\u202b\u202c\u202d|\u2066\u2067\u2068\u2069")
            << QStringLiteral("????|????");
        QTest::newRow("zero-width characters")
            << QStringLiteral("z\u200bz\u200cz\u200dz\u200ez\u200fz\u2060z\ufeffz")
            << QStringLiteral("z?z?z?z?z?z?z?z");
        // Each of these lies just outside a masked range, such as U+200A before U+200B, U+2065
        // before U+2066, U+206A after U+2069 and U+FEFE before U+FEFF, so the row catches any
        // range drawn one step too wide.
        QTest::newRow("neighbours stay")
            << QStringLiteral(
                   "\u00a0\u00e4\u200a\u2010\u2029\u202f\u205f\u2065\u206a\ufefe\U0001f600")
            << QStringLiteral(
                   "\u00a0\u00e4\u200a\u2010\u2029\u202f\u205f\u2065\u206a\ufefe\U0001f600");
    }

    void shownNameMasksWhatAScreenActsOn() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        // The same expected text must come from the QString overload, from the UTF-8 bytes and
        // from AppendShownName, so all three paths agree.
        QCOMPARE(ShownName(name), shown);
        QCOMPARE(ShownName(name.toUtf8()), shown);
        QString appended;
        AppendShownName(appended, name.toUtf8());
        QCOMPARE(appended, shown);
    }

    // On a terminal the fields' characters are escaped; what parts fields and rows stays.
    void recordsForATerminal_data() {
        QTest::addColumn<RecordSyntax>("syntax");
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QByteArray>("escaped");
        // The literal backslash and "t" stay as written, and TAB and LF stay raw as field and row
        // separators, but CR is escaped because TSV rows here end at LF alone.
        QTest::newRow("TSV: controls in a field, TAB and LF between")
            << RecordSyntax::Tsv << QByteArray("a\x1b]0;t\x07\\t\tb\bc\r\n")
            << QByteArray("a\\u001b]0;t\\u0007\\t\tb\\u0008c\\u000d\n");
        QTest::newRow("TSV: bidi, zero-width, C1, DEL")
            << RecordSyntax::Tsv << QByteArray("bidi\xe2\x80\xaetxt\xe2\x80\x8b\xc2\x9b\x7f\n")
            << QByteArray("bidi\\u202etxt\\u200b\\u009b\\u007f\n");
        QTest::newRow("CSV: CR LF in quotes are the field's, after them the row's")
            << RecordSyntax::Csv << QByteArray("\"a\r\nb\"\"\x1b\",c\xef\xbb\xbf\r\n")
            << QByteArray("\"a\\u000d\\u000ab\"\"\\u001b\",c\\ufeff\r\n");
        QTest::newRow("CSV: TAB is no separator")
            << RecordSyntax::Csv << QByteArray("a\tb\r\n") << QByteArray("a\\u0009b\r\n");
        QTest::newRow("JSON: what JSON leaves raw")
            << RecordSyntax::Json
            << QByteArray("{\"name\":\"\\u001b\x7f\xc2\x85\xe2\x81\xa6\xe2\x81\xa0\"}\n")
            << QByteArray("{\"name\":\"\\u001b\\u007f\\u0085\\u2066\\u2060\"}\n");
        // Neither byte sequence is taken as a character, so both pass unchanged.
        QTest::newRow("an overlong ESC is no ESC")
            << RecordSyntax::Tsv << QByteArray("\xe0\x80\x9b\xc1\x9b\n")
            << QByteArray("\xe0\x80\x9b\xc1\x9b\n");
        // ä and the emoji pass as valid UTF-8, 0xFF as a byte that is no UTF-8, and the final 0xE2
        // as a sequence the input cuts off.
        QTest::newRow("letters, no UTF-8 and a cut sequence pass")
            << RecordSyntax::Json << QByteArray("\xc3\xa4\xf0\x9f\x98\x80\xff\xe2\x80\n\xe2")
            << QByteArray("\xc3\xa4\xf0\x9f\x98\x80\xff\xe2\x80\n\xe2");
    }

    void recordsForATerminal() {
        QFETCH(RecordSyntax, syntax);
        QFETCH(QByteArray, records);
        QFETCH(QByteArray, escaped);
        QCOMPARE(Escaped(syntax, {records}), escaped);
        // Pieces may end anywhere, within a character too.
        for (qsizetype cut = 1; cut < records.size(); ++cut) {
            // Each cut from 1 to size-1 splits the record in two, for example between 0xE2 and
            // 0x80 of U+202E, and the escaped result must still equal the whole record's.
            QCOMPARE(Escaped(syntax, {records.left(cut), records.mid(cut)}), escaped);
        }
    }
};

// Runs every private slot on a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestNameCharacters)
#include "tst_namecharacters.moc"
