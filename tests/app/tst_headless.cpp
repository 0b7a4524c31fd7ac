#include "app/form1.h"
#include "dialogs/commondialog.h"
#include "pane/richtextpane.h"
#include "platform/printer.h"
#include "shared/interfacetexts.h"
#include "support/form1access.h"
#include "support/pdftext.h"
#include "support/recorders.h"
#include "support/testfiles.h"
#include "support/tree.h"

#include <QPrinter>
#include <QtTest>
#include <QtWidgets>

#include <sys/stat.h>

using namespace quillon;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::Tree;

namespace {

struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Runs the real program; no display is needed.
Outcome RunQuillon(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QLatin1String(name));
    }
    process.setProcessEnvironment(env);
    process.start(QLatin1String(QUILLON_BINARY), arguments);
    if (!process.waitForFinished(120000)) {
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// The window's box for each listing option of the command line.
QCheckBox* BoxFor(const testing::Form1Access& ui, const QString& option) {
    const std::pair<const char*, QCheckBox*> boxes[] = {
        {"--files-only", ui.chkFilesOnly}, {"--mark-dirs", ui.chkMarkDir},
        {"--path-header", ui.chkPath},     {"--size", ui.chkFileLength},
        {"--created", ui.chkErstellt},     {"--accessed", ui.chkZugriff},
        {"--modified", ui.chkWrite},       {"--no-hidden", ui.Check1[1]},
        {"--no-system", ui.Check1[2]},
    };
    for (const auto& [name, box] : boxes) {
        if (option == QLatin1String(name)) {
            return box;
        }
    }
    return nullptr;
}

// A fixture with what a listing treats specially: sub-directories, hidden and system entries,
// a read-only file, names with blanks, umlauts and "fi", sizes in each unit, a broken link.
void MakeFixture(const Tree& tree) {
    QVERIFY(tree.Dir("sub dir") && tree.Dir(".hidden dir") && tree.Dir("Ärger"));
    QVERIFY(tree.File("plain.txt", "12345") && tree.File(".hidden", "x"));
    QVERIFY(tree.File("fixture file", QByteArray(3000, 'f')));
    QVERIFY(tree.File("Größe.bin", QByteArray(2 * 1024 * 1024 + 5, 'g')));
    QVERIFY(tree.Fifo("pipe") && tree.Fifo(".hidden pipe"));
    QVERIFY(QFile::link(tree / "gone", tree / "broken"));
    QVERIFY(tree.File("readonly", "r"));
    QVERIFY(QFile::setPermissions(tree / "readonly", QFileDevice::ReadOwner));
}

} // namespace

class TestHeadless : public QObject {
    Q_OBJECT

    QTemporaryDir m_scratch;

private slots:
    void initTestCase() { QVERIFY(m_scratch.isValid()); }

    // The text equals what the window's copy button writes into an empty pane, byte for byte.
    void textEqualsThePane_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("options");
        const QStringList sets[] = {
            {},
            {"--path-header", "--mark-dirs"},
            {"--files-only", "--size", "--modified"},
            {"--size", "--created", "--accessed", "--modified", "--path-header"},
            {"--no-hidden", "--files-only"},
            {"--no-system", "--no-hidden", "--mark-dirs", "--size"},
        };
        for (const char* lang : {"de", "en"}) {
            int row = 0;
            for (const QStringList& set : sets) {
                QTest::addRow("%s %d: %s", lang, row++, qPrintable(set.join(' ')))
                    << QString::fromLatin1(lang) << set;
            }
        }
    }

    void textEqualsThePane() {
        QFETCH(QString, lang);
        QFETCH(QStringList, options);
        Tree first;
        Tree second;
        MakeFixture(first);
        QVERIFY(second.File("only.txt", "1"));

        // Two directories append as two runs into one pane do.
        const Outcome outcome = RunQuillon(QStringList{"--listing", "--lang", lang} + options +
                                           QStringList{first.Path(), second.Path()});
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.exitCode, 0);

        SetInterfaceLanguage(lang == "de" ? Language::German : Language::English);
        CurrentDirectoryGuard guard;
        Form1 form;
        const testing::Form1Access ui(form);
        for (const QString& option : options) {
            QCheckBox* box = BoxFor(ui, option);
            QVERIFY2(box, qPrintable(option));
            box->setChecked(!box->isChecked());
        }
        for (const Tree* tree : {&first, &second}) {
            QVERIFY(QDir::setCurrent(tree->Path()));
            ui.cmdCopy->click();
        }
        SetInterfaceLanguage(Language::English);
        const QByteArray pane = ui.txtVerzeichnisse->Text().toUtf8();
        QVERIFY(pane.contains("\r\n"));
        QCOMPARE(outcome.out, pane);
    }

    // The PDF holds the pages the print button prints for the same text.
    void pdfEqualsThePrintedPane() {
        Tree tree;
        for (int i = 0; i < 150; ++i) {
            QVERIFY(tree.File(QStringLiteral("file %1 fi fl ffi.txt").arg(i, 3, 10, QChar('0'))));
        }
        const QString headless = m_scratch.filePath("headless.pdf");
        const Outcome outcome = RunQuillon({"--pdf", headless, "--size", tree.Path()});
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(outcome.out.isEmpty());

        const QString printed = m_scratch.filePath("printed.pdf");
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(tree.Path()));
        Form1 form;
        const testing::Form1Access ui(form);
        ui.chkFileLength->setChecked(true);
        ui.cmdCopy->click();
        platform::SetPrinterDialogHandler([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return true;
        });
        ui.cmdPrint->click();
        platform::SetPrinterDialogHandler({});

        const int pages = testing::PdfPageCount(printed);
        QVERIFY(pages >= 3);
        QCOMPARE(testing::PdfPageCount(headless), pages);
        const QStringList expected = testing::PdfPages(printed);
        const QStringList actual = testing::PdfPages(headless);
        QCOMPARE(actual.size(), pages);
        for (int page = 0; page < pages; ++page) {
            QCOMPARE(actual[page].split(u'\n'), expected[page].split(u'\n'));
            QVERIFY(actual[page].contains(QStringLiteral("Seite: %1").arg(page + 1)));
        }
        for (int i = 0; i < 150; ++i) {
            const QString name = QStringLiteral("file %1").arg(i, 3, 10, QChar('0'));
            QCOMPARE(actual.join(QString()).count(name), 1);
        }
    }

    // Each failure is one line naming the path and the reason, a non-zero exit, and no file
    // half-written: an old output file stays as it was.
    void failures_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing directory") << "missing" << 1 << "%M: No such file or directory";
        QTest::newRow("a file as directory") << "file" << 1 << "%F: Not a directory";
        QTest::newRow("output into a missing folder")
            << "output missing" << 1 << "%O: No such file or directory";
        QTest::newRow("output onto a FIFO") << "output fifo" << 1 << "%O: Not a regular file";
        QTest::newRow("PDF onto a directory") << "pdf dir" << 1 << "%P: Is a directory";
        QTest::newRow("unknown option")
            << "option" << 2 << "unknown option '--sise' (see quillon --help)";
        QTest::newRow("unknown language")
            << "lang" << 2 << "--lang takes de or en, not 'fr' (see quillon --help)";
        QTest::newRow("listing option without a listing")
            << "no listing" << 2 << "--size needs --listing or --pdf (see quillon --help)";
    }

    void failures() {
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        Tree tree;
        QVERIFY(tree.File("a.txt") && tree.File("old.txt", "old listing\r\n"));
        const QString missing = tree / "missing";
        const QString output = tree / "old.txt";
        QStringList arguments{"--listing", tree.Path()};
        QString outputPath = output;
        if (kind == "missing") {
            arguments = QStringList{"--listing", "--output", output, tree.Path(), missing};
        } else if (kind == "file") {
            arguments = QStringList{"--listing", "--output", output, tree / "a.txt"};
        } else if (kind == "output missing") {
            outputPath = tree / "no/such.txt";
            arguments = QStringList{"--listing", "--output", outputPath, tree.Path()};
        } else if (kind == "output fifo") {
            QVERIFY(tree.Fifo("fifo"));
            outputPath = tree / "fifo";
            arguments = QStringList{"--listing", "--output", outputPath, tree.Path()};
        } else if (kind == "pdf dir") {
            QVERIFY(tree.Dir("pdfdir"));
            outputPath = tree / "pdfdir";
            arguments = QStringList{"--pdf", outputPath, tree.Path()};
        } else if (kind == "option") {
            arguments = QStringList{"--listing", "--sise", tree.Path()};
        } else if (kind == "lang") {
            arguments = QStringList{"--listing", "--lang", "fr", tree.Path()};
        } else {
            arguments = QStringList{"--size", tree.Path()};
        }
        error.replace("%M", missing)
            .replace("%F", tree / "a.txt")
            .replace("%O", outputPath)
            .replace("%P", outputPath);

        const Outcome outcome = RunQuillon(arguments);
        QCOMPARE(outcome.exitCode, exitCode);
        QCOMPARE(outcome.err, QStringLiteral("quillon: ") + error + u'\n');
        QVERIFY(outcome.out.isEmpty());
        QCOMPARE(testing::ReadAll(output), QByteArray("old listing\r\n"));
        // Nothing is left beside the files: no temporary file, no half a PDF.
        QStringList left =
            QDir(tree.Path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        left.removeAll("a.txt");
        left.removeAll("old.txt");
        left.removeAll("fifo");
        left.removeAll("pdfdir");
        QCOMPARE(left, QStringList());
    }

    // Written to a file, the listing replaces it whole; read by a reader that stops early, it
    // ends quietly.
    void outputFileAndClosedPipe() {
        Tree tree;
        for (int i = 0; i < 3000; ++i) {
            QVERIFY(tree.File(QStringLiteral("entry-%1").arg(i)));
        }
        const QString output = m_scratch.filePath("listing.txt");
        testing::WriteAll(output, "an old, longer listing that goes away\r\n");
        const Outcome toFile = RunQuillon({"--listing", "--output", output, tree.Path()});
        QCOMPARE(toFile.exitCode, 0);
        QVERIFY(toFile.out.isEmpty());
        const Outcome toStdout = RunQuillon({"--listing", tree.Path()});
        QCOMPARE(testing::ReadAll(output), toStdout.out);
        QCOMPARE(toStdout.out.count("\r\n"), 3000);

        QProcess reader;
        reader.start(QStringLiteral("bash"),
                     {"-c", QStringLiteral("set -o pipefail; '%1' --listing '%2' | head -c 10")
                                .arg(QLatin1String(QUILLON_BINARY), tree.Path())});
        QVERIFY(reader.waitForFinished(60000));
        QCOMPARE(reader.readAllStandardOutput().size(), 10);
        QCOMPARE(reader.readAllStandardError(), QByteArray());
        QCOMPARE(reader.exitCode(), 0);
    }
};

QTEST_MAIN(TestHeadless)
#include "tst_headless.moc"
