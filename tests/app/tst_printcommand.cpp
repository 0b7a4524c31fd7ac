#include "app/form1.h"
#include "dialogs/commondialog.h"
#include "output/printcommand.h"
#include "pane/richtextpane.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "shared/interfacetexts.h"
#include "shared/maker.h"
#include "support/form1access.h"
#include "support/pdftext.h"

#include <QPrinter>
#include <QtTest>
#include <QtWidgets>

#include <optional>

using namespace quillon;

namespace {

QString Listing(int lines) {
    QString text;
    for (int i = 1; i <= lines; ++i) {
        text +=
            QStringLiteral("Zeile %1 /home/anna/Dokumente/Brief_%1.odt\t [ Länge: %2 KB ]\t\r\n")
                .arg(i)
                .arg(i * 7);
    }
    return text;
}

QString Today() {
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

} // namespace

class TestPrintCommand : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QStringList m_messages;
    QString m_pdf;
    std::optional<Replaceable<platform::MsgBoxHandler>::Scope> m_messageBoxes;

    // Clicks the print button with the printer dialog answered: accepted with the PDF file,
    // or cancelled.
    void ClickPrint(const testing::Form1Access& ui, bool accept) {
        const auto answered =
            dialogs::PrinterDialogService().Replace([this, accept](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(m_pdf);
                return accept;
            });
        ui.cmdPrint->click();
    }

private slots:
    void init() {
        m_messages.clear();
        m_pdf = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentTestFunction()));
        QFile::remove(m_pdf);
        m_messageBoxes.emplace(platform::MsgBoxService().Replace(
            [this](const QString& prompt, int style, const QString& title) {
                m_messages << QStringLiteral("%1|%2|%3").arg(title).arg(style).arg(prompt);
            }));
    }

    void cleanup() {
        m_messageBoxes.reset();
        SetInterfaceLanguage(Language::German);
    }

    // The date is the locale's short date with the year in four digits, as in the listing.
    void headerAndCredit_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("date");
        QTest::newRow("German: two blanks") << true << QStringLiteral("Ausdruck vom  ") << "de_DE"
                                            << "dd.MM.yyyy";
        QTest::newRow("English: one blank") << false << QStringLiteral("Printed on ") << "en_US"
                                            << "M/d/yyyy";
    }

    void headerAndCredit() {
        QFETCH(bool, german);
        QFETCH(QString, title);
        QFETCH(QString, locale);
        QFETCH(QString, date);
        SetInterfaceLanguage(german ? Language::German : Language::English);
        const QLocale saved;
        QLocale::setDefault(QLocale(locale));
        const QString header = HeaderText();
        QLocale::setDefault(saved);
        QCOMPARE(header, title + QDate::currentDate().toString(date) + QStringLiteral("\r\n"));
        const QString credit = FooterCreditLine();
        QVERIFY(credit.startsWith(QStringLiteral("Printed with Quillon 1.52 - ")));
        QVERIFY(credit.contains(QLatin1String(kMakerName)));
        QVERIFY(credit.endsWith(QStringLiteral(" [%1]").arg(QLatin1String(kMakerWebAddress))));
    }

    // The whole road from the button to the PDF file: every page framed and numbered, the
    // listing once and in order, the visible pane untouched.
    void printsTheListing_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("title");
        QTest::newRow("German, empty pane") << true << 0 << QStringLiteral("Ausdruck vom");
        QTest::newRow("German, several pages") << true << 150 << QStringLiteral("Ausdruck vom");
        QTest::newRow("English, several pages") << false << 150 << QStringLiteral("Printed on");
    }

    void printsTheListing() {
        QFETCH(bool, german);
        QFETCH(int, lines);
        QFETCH(QString, title);
        SetInterfaceLanguage(german ? Language::German : Language::English);
        Form1 form;
        const testing::Form1Access ui(form);
        const QString text = Listing(lines);
        ui.txtVerzeichnisse->SetText(text);
        ClickPrint(ui, true);

        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
        QCOMPARE(ui.txtVerzeichnisse->Text(), text);
        const QStringList pages = testing::PdfPages(m_pdf);
        QCOMPARE(testing::PdfPageCount(m_pdf), pages.size());
        QVERIFY(lines == 0 ? pages.size() == 1 : pages.size() >= 2);

        const QRegularExpression header(
            QStringLiteral("^\\s*%1\\s+%2\\s*$")
                .arg(QRegularExpression::escape(title), QRegularExpression::escape(Today())),
            QRegularExpression::MultilineOption);
        const QRegularExpression line(QStringLiteral("Zeile (\\d+) "));
        QList<int> printed;
        for (int i = 0; i < pages.size(); ++i) {
            const QString& page = pages[i];
            QVERIFY2(header.match(page).hasMatch(), qPrintable(page.left(300)));
            QVERIFY(page.contains(FooterCreditLine()));
            const QRegularExpression number(QStringLiteral("Seite: (\\d+)"));
            QCOMPARE(number.match(page).captured(1).toInt(), i + 1);
            QCOMPARE(page.count(QStringLiteral("Seite:")), 1);
            for (const auto& match : line.globalMatch(page)) {
                printed << match.captured(1).toInt();
            }
        }
        QList<int> expected;
        for (int i = 1; i <= lines; ++i) {
            expected << i;
        }
        QCOMPARE(printed, expected);
    }

    // A listing is data: pdftotext must give back every name letter by letter, never a
    // ligature that a search for the name would miss.
    void namesPrintLetterByLetter_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("fi") << QStringLiteral("fixture");
        QTest::newRow("fl") << QStringLiteral("flag_profile.txt");
        QTest::newRow("ffi") << QStringLiteral("office_affine");
        QTest::newRow("ffl") << QStringLiteral("waffle_shuffle");
        QTest::newRow("ff ft st") << QStringLiteral("stuff_after_first.ff");
    }

    void namesPrintLetterByLetter() {
        QFETCH(QString, name);
        Form1 form;
        const testing::Form1Access ui(form);
        QString text;
        for (int i = 1; i <= 3; ++i) {
            text +=
                QStringLiteral("/home/fifi/%1_%2\t [ Length: %2 Bytes ]\t\r\n").arg(name).arg(i);
        }
        ui.txtVerzeichnisse->SetText(text);
        ClickPrint(ui, true);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));

        const QString printed = testing::PdfPages(m_pdf).join(QLatin1Char('\n'));
        for (char16_t ligature = 0xFB00; ligature <= 0xFB06; ++ligature) {
            QVERIFY2(!printed.contains(QChar(ligature)), qPrintable(printed));
        }
        for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            // pdftotext turns a tab's gap into blanks and may widen a blank; every word comes
            // back character for character and in order.
            QStringList words =
                line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            for (QString& word : words) {
                word = QRegularExpression::escape(word);
            }
            const QRegularExpression pattern(words.join(QStringLiteral("\\s+")));
            QVERIFY2(printed.contains(pattern), qPrintable(line + QStringLiteral("\n") + printed));
        }
    }

    void cancelPrintsNothing() {
        Form1 form;
        const testing::Form1Access ui(form);
        ui.txtVerzeichnisse->SetText(Listing(5));
        ClickPrint(ui, false);
        QVERIFY(m_messages.isEmpty());
        QVERIFY(!QFile::exists(m_pdf));
    }

    void printerThatCannotOpenShowsItsMessage() {
        Form1 form;
        const testing::Form1Access ui(form);
        ui.txtVerzeichnisse->SetText(Listing(5));
        m_pdf = m_dir.filePath(QStringLiteral("no/such/dir/out.pdf"));
        ClickPrint(ui, true);
        QCOMPARE(m_messages, QStringList{QStringLiteral(
                                 "Quillon Print Control|0|Fehler: Kein Drucker installiert!")});
        QVERIFY(!QFile::exists(m_pdf));
    }

    // Every other failure shows its number and description: here a page too small for the
    // one-inch margins to leave room for a line.
    void pageWithoutRoomShowsTheGeneralMessage() {
        Form1 form;
        const testing::Form1Access ui(form);
        ui.txtVerzeichnisse->SetText(Listing(5));
        {
            const auto answered =
                dialogs::PrinterDialogService().Replace([this](QPrinter& printer) {
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(m_pdf);
                    printer.setPageSize(QPageSize(QSizeF(2.5, 2.5), QPageSize::Inch));
                    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
                    return true;
                });
            ui.cmdPrint->click();
        }
        QCOMPARE(m_messages, QStringList{QStringLiteral("Pendrel Print Control|0|Fehler: 5. The "
                                                        "page leaves no room for the text.")});
        QVERIFY(!QFile::exists(m_pdf));
    }
};

QTEST_MAIN(TestPrintCommand)
#include "tst_printcommand.moc"
