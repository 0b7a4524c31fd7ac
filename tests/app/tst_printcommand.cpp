// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/form1.h"
#include "dialogs/commondialog.h"
#include "output/printcommand.h"
#include "pane/richtextpane.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "shared/interfacetexts.h"
#include "shared/maker.h"
#include "shared/version.h"
#include "support/failingvolumes.h"
#include "support/form1access.h"
#include "support/pdftext.h"
#include "support/runprogram.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QtTest>
#include <QtWidgets>

#include <functional>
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

// The listing's line numbers, in the order they were printed.
QList<int> PrintedLines(const QStringList& pages) {
    // Only the "Zeile n " prefix is counted, not the number repeated in the file name after it.
    const QRegularExpression line(QStringLiteral("Zeile (\\d+) "));
    QList<int> printed;
    for (const QString& page : pages) {
        for (const auto& match : line.globalMatch(page)) {
            printed << match.captured(1).toInt();
        }
    }
    return printed;
}

// A widget of a dialog by its object name; where there is none, the name is added to missing.
template <typename Widget> Widget* Part(QWidget* dialog, const char* name, QStringList& missing) {
    auto* found = dialog->findChild<Widget*>(QLatin1String(name));
    if (found == nullptr) {
        missing << QLatin1String(name);
    }
    return found;
}

// Fills a small device to its last byte.
bool Fill(const QString& directory) {
    QFile filler(directory + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    while (filler.write("x", 1) == 1 && filler.flush()) {
    }
    return true;
}

// The choices of the printer dialog as it opens on a fresh printer: every page, once, in order,
// on the default paper.
void ChooseEverything(QPrinter& printer) {
    printer.setPrintRange(QPrinter::AllPages);
    // An empty QPageRanges clears any range a previous answer set on the same printer.
    printer.setPageRanges(QPageRanges());
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    printer.setPageOrder(QPrinter::FirstPageFirst);
    // The page layout of a fresh high-resolution QPrinter, i.e. its default paper and margins.
    printer.setPageLayout(QPrinter(QPrinter::HighResolution).pageLayout());
}

QString Today() {
    // The short date of the default locale, matched against the header line on every page.
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

} // namespace

// Prints go to PDF files in a temporary directory and are read back as text page by page.
// m_perPage is measured once so that listings of a known page count can be built.
class TestPrintCommand : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QStringList m_messages;
    QString m_pdf;
    std::optional<Replaceable<platform::MsgBoxHandler>::Scope> m_messageBoxes;

    // Lines a page holds, measured in initTestCase from a real print; FourPages depends on it.
    int m_perPage = 0;

    // Clicks the print button with the printer dialog answered: accepted with the PDF file and
    // what `choose` chooses besides, or cancelled.
    void ClickPrint(const testing::Form1Access& ui, bool accept,
                    const std::function<void(QPrinter&)>& choose = {}) {
        // The Scope lives until ClickPrint returns, so the replacement covers only this click.
        // Capturing choose by reference is enough because the handler runs inside click().
        const auto answered =
            dialogs::PrinterDialogService().Replace([this, accept, &choose](QPrinter& printer) {
                // PDF output and file are set first, then the fresh-printer choices, then choose
                // last, so a test's choices override the defaults.
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(m_pdf);
                ChooseEverything(printer);
                if (choose) {
                    choose(printer);
                }
                return accept;
            });
        ui.cmdPrint->click();
    }

    // A listing of four pages, the last one half full.
    QString FourPages() const { return Listing(3 * m_perPage + m_perPage / 2); }

    // The pages of the text printed whole, each as pdftotext reads it.
    QStringList WholePrint(const QString& text) {
        Form1 form;
        const testing::Form1Access ui(form);
        ui.txtVerzeichnisse->SetText(text);
        // m_pdf is pointed at whole.pdf for the print and restored afterwards, so the test's own
        // file is neither written nor removed here.
        const QString chosen = m_pdf;
        m_pdf = m_dir.filePath(QStringLiteral("whole.pdf"));
        ClickPrint(ui, true);
        const QStringList pages = testing::PdfPages(m_pdf);
        QFile::remove(m_pdf);
        m_pdf = chosen;
        return pages;
    }

private slots:
    // Runs before init, so no message box recorder is installed yet.
    void initTestCase() {
        // How many listing lines a page holds, from a print of a long listing.
        const QStringList pages = WholePrint(Listing(300));
        // 300 lines must fill more than two pages, so the first page is a full one.
        QVERIFY(pages.size() > 2);
        // m_perPage is the number of listing lines on that first full page.
        m_perPage = static_cast<int>(PrintedLines({pages.front()}).size());
        QVERIFY(m_perPage > 10);
        // Confirms that FourPages really gives four pages before any test relies on it.
        QCOMPARE(WholePrint(FourPages()).size(), 4);
    }

    void init() {
        m_messages.clear();
        // Each test prints to a PDF named after its function. Removing it first means an existing
        // file can only come from this run.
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
        // The German header has two blanks before the date, the English one a single blank.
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
        // The default locale is changed only around HeaderText and restored before any comparison
        // can return early.
        const QLocale saved;
        QLocale::setDefault(QLocale(locale));
        const QString header = HeaderText();
        QLocale::setDefault(saved);
        // The expected date uses the row's format with a four-digit year, whatever year length the
        // locale's short format has.
        QCOMPARE(header, title + QDate::currentDate().toString(date) + QStringLiteral("\r\n"));
        const QString credit = FooterCreditLine();
        // Only the credit's start, the maker's name and the bracketed web address at the end are
        // fixed here; the rest may vary.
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
        // An empty pane still prints one page with header and footer; 150 lines need at least two.
        QVERIFY(lines == 0 ? pages.size() == 1 : pages.size() >= 2);

        // The title and the date must stand alone on a line with only whitespace around them. Both
        // are escaped because a date contains dots or slashes, and MultilineOption makes ^ and $
        // match at each line.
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
            // The "Seite:" label is expected in both languages, once per page, numbered from 1.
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
        // The printed line numbers are exactly 1 to lines in order: no line is lost, repeated or
        // moved across a page break.
        QCOMPARE(printed, expected);
    }

    // A listing is data: pdftotext must give back every name letter by letter, never a
    // ligature that a search for the name would miss.
    void namesPrintLetterByLetter_data() {
        QTest::addColumn<QString>("name");
        // Each name holds letter runs that fonts often join into one glyph; the fifi directory in
        // the path adds more.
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
        // U+FB00 to U+FB06 are Unicode's Latin ligature presentation forms; none may appear in the
        // extracted text.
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
        // A cancelled dialog leaves no PDF file at all.
        QVERIFY(!QFile::exists(m_pdf));
    }

    // A PDF file that cannot be written shows why, titled as every other print failure, and
    // leaves nothing that looks like a print: no file, no draft, an older file as it was.
    void fileThatCannotBeWrittenShowsItsMessage_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("reason");
        // Columns: where the PDF goes, the number the message must show, and the reason text
        // expected at its end.
        QTest::newRow("missing folder") << "missing" << 53 << "No such file or directory";
        QTest::newRow("read-only folder") << "read-only" << 70 << "Read-only file system";
        QTest::newRow("/dev/full") << "/dev/full" << 61 << "No space left on device";
        QTest::newRow("full device") << "full" << 61 << "No space left on device";
        QTest::newRow("full device, an older print there")
            << "full, older" << 61 << "No space left on device";
    }

    void fileThatCannotBeWrittenShowsItsMessage() {
        QFETCH(QString, place);
        QFETCH(int, number);
        QFETCH(QString, reason);
        // The device directory serves the read-only and full rows. The scope guard releases and
        // removes it on every way out, skips and failed checks included.
        const QString device = m_dir.filePath(QStringLiteral("device"));
        const QByteArray older("%PDF- an older print");
        const auto released = qScopeGuard([&] {
            failingvolumes::Release(device);
            QDir(device).removeRecursively();
        });
        if (place == QLatin1String("missing")) {
            // None of the three directories exists; the check at the end proves the print did not
            // create them.
            m_pdf = m_dir.filePath(QStringLiteral("no/such/dir/out.pdf"));
        } else if (place == QLatin1String("/dev/full")) {
            // /dev/full itself is the output file, so every write to it fails for lack of space.
            m_pdf = place;
        } else if (place == QLatin1String("read-only")) {
            QVERIFY(QDir().mkpath(device));
            // Any result other than EROFS means the read-only mount is not in place, so the row
            // cannot test anything.
            if (failingvolumes::MakeReadOnly(device) != EROFS) {
                QSKIP("a read-only folder needs root and a mount namespace of the test's own");
            }
            m_pdf = device + QStringLiteral("/out.pdf");
        } else {
            QVERIFY(QDir().mkpath(device));
            if (!failingvolumes::MountSmallDevice(device, 64)) {
                QSKIP("a small device needs root and a mount namespace of the test's own");
            }
            m_pdf = device + QStringLiteral("/out.pdf");
            // The older print is written before the device is filled, so it exists when the new
            // print runs out of space.
            if (place.endsWith(QLatin1String("older"))) {
                QFile file(m_pdf);
                QVERIFY(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
            }
            QVERIFY(Fill(device));
        }
        // Snapshot of the device's entries, hidden ones included, so any draft file the print
        // leaves behind shows up afterwards.
        const QStringList before = QDir(device).entryList(QDir::AllEntries | QDir::Hidden);

        Form1 form;
        const testing::Form1Access ui(form);
        ui.txtVerzeichnisse->SetText(Listing(5));
        ClickPrint(ui, true);
        // One message with the common print-failure title and style 0: the number, the full path
        // in quotes and the reason.
        QCOMPARE(m_messages, QStringList{QStringLiteral("Pendrel Print Control|0|Fehler: %1. Die "
                                                        "Datei „%2“ kann nicht geschrieben "
                                                        "werden: %3")
                                             .arg(number)
                                             .arg(m_pdf, reason)});
        if (place == QLatin1String("missing")) {
            QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no"))));
        } else if (place != QLatin1String("/dev/full")) {
            QCOMPARE(QDir(device).entryList(QDir::AllEntries | QDir::Hidden), before);
            QFile file(m_pdf);
            QCOMPARE(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(),
                     place.endsWith(QLatin1String("older")) ? older : QByteArray());
            QCOMPARE(file.exists(), place.endsWith(QLatin1String("older")));
        }
    }

    // Every other failure shows its number and description: here a page too small for the
    // one-inch margins to leave room for a line.
    void pageWithoutRoomShowsTheGeneralMessage() {
        Form1 form;
        const testing::Form1Access ui(form);
        ui.txtVerzeichnisse->SetText(Listing(5));
        // The older print is written first, so the test proves a failed print leaves an existing
        // file as it was.
        const QByteArray older("%PDF- an older print");
        {
            QFile file(m_pdf);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
        }
        {
            const auto answered =
                dialogs::PrinterDialogService().Replace([this](QPrinter& printer) {
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(m_pdf);
                    // A 2.5-inch square page with zero margins set on the printer.
                    printer.setPageSize(QPageSize(QSizeF(2.5, 2.5), QPageSize::Inch));
                    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
                    return true;
                });
            ui.cmdPrint->click();
        }
        // This failure falls under the general message: number 5 and its description.
        QCOMPARE(m_messages, QStringList{QStringLiteral("Pendrel Print Control|0|Fehler: 5. The "
                                                        "page leaves no room for the text.")});
        QFile file(m_pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), older);
    }

    // The pages chosen in the printer dialog, as often and in the order chosen, each exactly as
    // it is in the whole print, its page number included.
    void choiceOfPages_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<bool>("lastFirst");
        QTest::addColumn<QList<int>>("pages");
        // The rows cover a page range, the last page alone, a range past the end (3 to 9 of 4
        // gives pages 3 and 4), collated and uncollated copies, reversed order, and all three
        // combined: 2 to 3 reversed, twice collated, gives 3, 2, 3, 2.
        QTest::newRow("pages 2 to 3") << 2 << 3 << 1 << true << false << QList<int>{2, 3};
        QTest::newRow("the last page") << 4 << 4 << 1 << true << false << QList<int>{4};
        QTest::newRow("pages 3 to 9 of 4") << 3 << 9 << 1 << true << false << QList<int>{3, 4};
        QTest::newRow("two copies, collated")
            << 0 << 0 << 2 << true << false << QList<int>{1, 2, 3, 4, 1, 2, 3, 4};
        QTest::newRow("two copies, each page's together")
            << 0 << 0 << 2 << false << false << QList<int>{1, 1, 2, 2, 3, 3, 4, 4};
        QTest::newRow("last page first") << 0 << 0 << 1 << true << true << QList<int>{4, 3, 2, 1};
        QTest::newRow("pages 2 to 3, twice, last first")
            << 2 << 3 << 2 << true << true << QList<int>{3, 2, 3, 2};
    }

    void choiceOfPages() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(bool, lastFirst);
        QFETCH(QList<int>, pages);
        const QString text = FourPages();
        const QStringList whole = WholePrint(text);
        QCOMPARE(whole.size(), 4);

        Form1 form;
        const testing::Form1Access ui(form);
        ui.txtVerzeichnisse->SetText(text);
        ClickPrint(ui, true, [&](QPrinter& printer) {
            // A from of 0 keeps the whole document, as ChooseEverything set it.
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            printer.setCopyCount(copies);
            printer.setCollateCopies(collate);
            printer.setPageOrder(lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        });
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
        // The numbers printed on the pages must follow the row's list, e.g. 1, 1, 2, 2 and so on
        // for uncollated copies.
        QCOMPARE(testing::PdfPageNumbers(m_pdf), pages);
        const QStringList printed = testing::PdfPages(m_pdf);
        QCOMPARE(printed.size(), pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            // Each output page equals the page of that number in the whole print; in the last row
            // printed[0] must equal whole[2].
            QCOMPARE(printed[i], whole[pages[i] - 1]);
        }
        // An empty result means the PDF's structure has no faults.
        QCOMPARE(testing::PdfStructureFaults(m_pdf), QString());
    }

    // The real printer dialog, answered through its own widgets as a user answers it: it offers
    // the selection only where the pane has one, and no odd or even pages for a file, which
    // nothing would print; what is chosen there is what the PDF holds.
    void realDialog_data() {
        QTest::addColumn<bool>("selection");
        QTest::newRow("pages 2 to 3, two copies, each page's together") << false;
        QTest::newRow("the selection") << true;
    }

    void realDialog() {
        QFETCH(bool, selection);
        const QString text = FourPages();
        const QStringList whole = WholePrint(text);
        QCOMPARE(whole.size(), 4);
        Form1 form;
        const testing::Form1Access ui(form);
        ui.txtVerzeichnisse->SetText(text);
        if (selection) {
            const int start = static_cast<int>(text.indexOf(QStringLiteral("Zeile 10 ")));
            ui.txtVerzeichnisse->SetSelStart(start);
            ui.txtVerzeichnisse->SetSelLength(
                static_cast<int>(text.indexOf(QStringLiteral("Zeile 13 "))) - start);
        }

        QStringList missing;
        bool answered = false;
        // The flags start at the values that fail the checks below, so a dialog that is never
        // answered cannot pass.
        bool selectionOffered = !selection;
        bool oddEvenOffered = true;
        // Held in a std::function so the handler can reschedule itself through the captured
        // reference, polling every 10 ms until the print dialog is the modal widget.
        std::function<void()> answer = [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                QTimer::singleShot(10, answer);
                return;
            }
            answered = true;
            auto* printers = Part<QComboBox>(dialog, "printers", missing);
            auto* fileName = Part<QLineEdit>(dialog, "filename", missing);
            auto* printSelection = Part<QRadioButton>(dialog, "printSelection", missing);
            auto* pageSet = Part<QComboBox>(dialog, "pageSetCombo", missing);
            auto* printRange = Part<QRadioButton>(dialog, "printRange", missing);
            auto* from = Part<QSpinBox>(dialog, "from", missing);
            auto* to = Part<QSpinBox>(dialog, "to", missing);
            auto* copies = Part<QSpinBox>(dialog, "copies", missing);
            auto* collate = Part<QCheckBox>(dialog, "collate", missing);
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            // If a widget is missing, the dialog is rejected; the comparison of missing then fails
            // and names what was not found.
            if (!missing.isEmpty() || buttons == nullptr) {
                dialog->reject();
                return;
            }
            // The file is the last of the printers.
            printers->setCurrentIndex(printers->count() - 1);
            fileName->setText(m_pdf);
            // The selection counts as offered only when its button is both visible and enabled.
            selectionOffered = !printSelection->isHidden() && printSelection->isEnabled();
            oddEvenOffered = pageSet->isEnabled();
            if (selection) {
                printSelection->click();
            } else {
                printRange->click();
                from->setValue(2);
                to->setValue(3);
                copies->setValue(2);
                collate->setChecked(false);
            }
            // Clicking the accept-role button is what a user's press of Print does.
            for (QAbstractButton* button : buttons->buttons()) {
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                    button->click();
                }
            }
        };
        // Queued before the click, so it first runs inside the modal loop that the click starts.
        QTimer::singleShot(0, answer);
        ui.cmdPrint->click();

        QVERIFY(answered);
        QCOMPARE(missing, QStringList());
        QCOMPARE(selectionOffered, selection);
        QVERIFY(!oddEvenOffered);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
        if (selection) {
            QCOMPARE(PrintedLines(testing::PdfPages(m_pdf)), (QList<int>{10, 11, 12}));
            QCOMPARE(testing::PdfPageNumbers(m_pdf), QList<int>{1});
        } else {
            // The range 2 to 3, two uncollated copies, gives pages 2, 2, 3, 3, each identical to
            // the whole print's page.
            QCOMPARE(testing::PdfPageNumbers(m_pdf), (QList<int>{2, 2, 3, 3}));
            QCOMPARE(testing::PdfPages(m_pdf),
                     (QStringList{whole[1], whole[1], whole[2], whole[2]}));
        }
        QCOMPARE(testing::PdfStructureFaults(m_pdf), QString());
    }

    // Nothing to print is no print: a message, and no file.
    void rangeBeyondTheDocumentShowsItsMessage() {
        Form1 form;
        const testing::Form1Access ui(form);
        ui.txtVerzeichnisse->SetText(FourPages());
        ClickPrint(ui, true, [](QPrinter& printer) {
            printer.setPrintRange(QPrinter::PageRange);
            // Pages 7 to 9 lie wholly beyond the four pages of the document.
            printer.setFromTo(7, 9);
        });
        QCOMPARE(m_messages, QStringList{QStringLiteral(
                                 "Pendrel Print Control|0|Fehler: 5. Keine der gewählten Seiten "
                                 "ist im Dokument; seine letzte Seite ist 4.")});
        // No file is written when no chosen page exists.
        QVERIFY(!QFile::exists(m_pdf));
    }

    // The current page is the one that holds the caret.
    void currentPageIsThePageOfTheCaret_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("page");
        // The line column is a page index into the whole print, and -1 puts the caret at the end
        // of the text, which is on page 4.
        QTest::newRow("caret at the start") << 0 << 1;
        QTest::newRow("caret on the third page") << 2 << 3;
        QTest::newRow("caret at the end") << -1 << 4;
    }

    void currentPageIsThePageOfTheCaret() {
        QFETCH(int, line);
        QFETCH(int, page);
        const QString text = FourPages();
        const QStringList whole = WholePrint(text);
        QCOMPARE(whole.size(), 4);
        Form1 form;
        const testing::Form1Access ui(form);
        ui.txtVerzeichnisse->SetText(text);
        // A few characters into the first line of the page, or at the very end.
        int position = static_cast<int>(text.size());
        if (line >= 0) {
            const QList<int> onPage = PrintedLines({whole[line]});
            QVERIFY(!onPage.isEmpty());
            // Three characters into "Zeile" of the first line on that page; e.g. for index 2 the
            // caret lands in the first line of page 3.
            position =
                static_cast<int>(text.indexOf(QStringLiteral("Zeile %1 ").arg(onPage.front()))) + 3;
        }
        ui.txtVerzeichnisse->SetSelStart(position);
        ClickPrint(ui, true,
                   [](QPrinter& printer) { printer.setPrintRange(QPrinter::CurrentPage); });
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
        // Only that page is printed, exactly as it is in the whole print.
        QCOMPARE(testing::PdfPages(m_pdf), QStringList{whole[page - 1]});
    }

    // The selection alone, on pages of its own counted from 1.
    void selectionPrintsOnlyTheSelection() {
        const QString text = Listing(40);
        Form1 form;
        const testing::Form1Access ui(form);
        ui.txtVerzeichnisse->SetText(text);
        const int start = static_cast<int>(text.indexOf(QStringLiteral("Zeile 10 ")));
        const int end = static_cast<int>(text.indexOf(QStringLiteral("Zeile 13 ")));
        ui.txtVerzeichnisse->SetSelStart(start);
        ui.txtVerzeichnisse->SetSelLength(end - start);
        ClickPrint(ui, true, [](QPrinter& printer) { printer.setPrintRange(QPrinter::Selection); });
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
        const QStringList pages = testing::PdfPages(m_pdf);
        QCOMPARE(PrintedLines(pages), (QList<int>{10, 11, 12}));
        QCOMPARE(testing::PdfPageNumbers(m_pdf), QList<int>{1});
        // Printing the selection leaves the pane's text unchanged.
        QCOMPARE(ui.txtVerzeichnisse->Text(), text);
    }

    // The document names what was listed and the program that made it, and is sound PDF.
    void documentNamesItsTitleAndCreator_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const QString line = QStringLiteral("Brief.odt\t\r\n");
        // The title is the path header line; with two listings it is the later header. Without a
        // header it is the program's name and the current directory.
        QTest::newRow("path header") << QStringLiteral("Verzeichnis: /home/anna/Briefe\r\n") + line
                                     << "Verzeichnis: /home/anna/Briefe";
        QTest::newRow("path header of the second listing")
            << line + QStringLiteral("\r\nVerzeichnis: /srv/fotos\r\n") + line
            << "Verzeichnis: /srv/fotos";
        QTest::newRow("no path header") << line << "Quillon - %D";
    }

    void documentNamesItsTitleAndCreator() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        Form1 form;
        const testing::Form1Access ui(form);
        ui.txtVerzeichnisse->SetText(text);
        ClickPrint(ui, true);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
        QCOMPARE(testing::PdfInfoField(m_pdf, QStringLiteral("Title")),
                 QString(title).replace(QStringLiteral("%D"), QDir::currentPath()));
        QCOMPARE(testing::PdfInfoField(m_pdf, QStringLiteral("Creator")),
                 QStringLiteral("Quillon ") + QLatin1String(kVersion));
        QCOMPARE(testing::PdfStructureFaults(m_pdf), QString());
    }

    // The same from the command line: the path header, else the program and the directory.
    void commandLinePdfNamesItsTitleAndCreator_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("title");
        QTest::newRow("path header") << QStringList{"--path-header"} << "Verzeichnis: %D";
        QTest::newRow("no path header") << QStringList{} << "Quillon - %D";
    }

    void commandLinePdfNamesItsTitleAndCreator() {
        QFETCH(QStringList, options);
        QFETCH(QString, title);
        const QString listed = m_dir.filePath(QStringLiteral("listed"));
        QVERIFY(QDir().mkpath(listed));
        // Runs the built program to write the PDF in German, plus the row's options, for the empty
        // directory. Its error output must be empty and its exit code 0.
        const testing::Outcome outcome = testing::RunProgram(
            QLatin1String(QUILLON_BINARY),
            QStringList{"--pdf", m_pdf, "--lang", "de"} + options + QStringList{listed}, {},
            120000);
        QCOMPARE(outcome.err, QByteArray());
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(testing::PdfInfoField(m_pdf, QStringLiteral("Title")),
                 QString(title).replace(QStringLiteral("%D"), listed));
        QCOMPARE(testing::PdfInfoField(m_pdf, QStringLiteral("Creator")),
                 QStringLiteral("Quillon ") + QLatin1String(kVersion));
        QCOMPARE(testing::PdfStructureFaults(m_pdf), QString());
    }
};

int main(int argc, char* argv[]) {
    // Called before the application is created, so the mounts the failure rows make stay private
    // to this test.
    failingvolumes::EnterPrivateMounts();
    QApplication app(argc, argv);
    TestPrintCommand test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_printcommand.moc"
