// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/form1.h"
#include "app/listingcommand_p.h"
#include "dialogs/commondialog.h"
#include "listing/listingwithoutwindow.h"
#include "pane/richtextpane.h"
#include "platform/printer.h"
#include "shared/interfacetexts.h"
#include "support/asnobody.h"
#include "support/failingvolumes.h"
#include "support/form1access.h"
#include "support/nounnamedfiles.h"
#include "support/pdftext.h"
#include "support/recorders.h"
#include "support/runprogram.h"
#include "support/slowfsmount.h"
#include "support/testfiles.h"
#include "support/tree.h"
#include "support/treewithwindow.h"

#include <QPrinter>
#include <QtTest>
#include <QtWidgets>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

using namespace quillon;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::Tree;

namespace {

using testing::Outcome;

// The program's own runs are given this long.
constexpr int kRunTime = 120000;

// Runs the real program; no display is needed.
Outcome RunQuillon(const QStringList& arguments) {
    // Runs the binary the build names in QUILLON_BINARY, with no extra environment. Each run may
    // take up to kRunTime, two minutes.
    return testing::RunProgram(QLatin1String(QUILLON_BINARY), arguments, {}, kRunTime);
}

// Runs a shell line with $Q standing for the real program: for what a shell arranges
// (redirections, closed descriptors, a reader at the far end of a pipe).
Outcome RunShell(const QString& line) {
    // Q goes into the shell's environment, not into the line, so the line quotes "$Q" itself and a
    // path with blanks stays one word.
    return testing::RunProgram(QStringLiteral("bash"), {QStringLiteral("-c"), line},
                               {{QStringLiteral("Q"), QLatin1String(QUILLON_BINARY)}}, kRunTime);
}

// Whether a process with ForbidUnnamedFiles fails to make an unnamed file: the filter works here.
bool UnnamedFilesForbidden() {
    // The modifier runs in the child between fork and exec, so only the probe is filtered. Python
    // tries to open an unnamed file in /tmp and prints the errno it gets; only EOPNOTSUPP counts
    // as forbidden. A successful open prints nothing, so toInt gives 0. A missing python3 or a
    // timeout also gives false, and the tests that depend on this skip.
    QProcess probe;
    probe.setChildProcessModifier([] { testing::ForbidUnnamedFiles(); });
    probe.start(QStringLiteral("python3"),
                {"-c", "import os\ntry:\n os.open('/tmp', os.O_TMPFILE | os.O_WRONLY)\n"
                       "except OSError as e:\n print(e.errno)"});
    return probe.waitForFinished(60000) &&
           probe.readAllStandardOutput().trimmed().toInt() == EOPNOTSUPP;
}

// The window's box for each listing option of the command line.
QCheckBox* BoxFor(const testing::Form1Access& ui, const QString& option) {
    // Check1[1] and Check1[2] answer to --no-hidden and --no-system. An option missing from the
    // table gives nullptr, which the caller reports under the option's name.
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
    // Hidden entries start with a dot; "Ärger" and "Größe.bin" carry umlauts and ß.
    QVERIFY(tree.Dir("sub dir") && tree.Dir(".hidden dir") && tree.Dir("Ärger"));
    QVERIFY(tree.File("plain.txt", "12345") && tree.File(".hidden", "x"));
    QVERIFY(tree.File("fixture file", QByteArray(3000, 'f')));
    // Sizes of 5 bytes, 3000 bytes and 2 MiB plus 5 bytes fall into different units.
    QVERIFY(tree.File("Größe.bin", QByteArray(2 * 1024 * 1024 + 5, 'g')));
    QVERIFY(tree.Fifo("pipe") && tree.Fifo(".hidden pipe"));
    // QFile::link makes "broken" a symbolic link to "gone", which is never created.
    QVERIFY(QFile::link(tree / "gone", tree / "broken"));
    QVERIFY(tree.File("readonly", "r"));
    // Leaves only the owner's read permission, so no one may write the file.
    QVERIFY(QFile::setPermissions(tree / "readonly", QFileDevice::ReadOwner));
}

// A socket bound at the path: a thing in the file system that no one can open.
bool MakeSocket(const QString& path) {
    // A Unix socket bound at a path leaves a node there after its descriptor is closed, and
    // opening that node as a file fails.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // sun_path must hold the path and its terminating NUL, so a path of sizeof sun_path bytes or
    // more is refused. The zeroed address supplies the NUL.
    if (fd < 0 || encoded.size() >= qsizetype(sizeof address.sun_path)) {
        return false;
    }
    std::copy(encoded.begin(), encoded.end(), address.sun_path);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

} // namespace

// Runs the built program in its own process for most tests and compares its standard output,
// standard error, exit status and files. Some tests drive the window in this process to produce
// the text to compare with.
class TestHeadless : public QObject {
    Q_OBJECT

    QTemporaryDir m_scratch;

private slots:
    // The scratch directory holds the PDFs and listing files that must outlive a Tree.
    void initTestCase() { QVERIFY(m_scratch.isValid()); }

    // The text equals what the window's copy button writes into an empty pane, byte for byte.
    void textEqualsThePane_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("options");
        // The empty set checks the defaults; the others combine options in several orders and
        // groupings.
        const QStringList sets[] = {
            {},
            {"--path-header", "--mark-dirs"},
            {"--files-only", "--size", "--modified"},
            {"--size", "--created", "--accessed", "--modified", "--path-header"},
            {"--no-hidden", "--files-only"},
            {"--no-system", "--no-hidden", "--mark-dirs", "--size"},
        };
        for (const char* lang : {"de", "en"}) {
            // The row number keeps the names apart, and the joined options make a failing row
            // readable.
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
        // first holds the fixture and second a single file, so the text shows where one run ends
        // and the next begins.
        MakeFixture(first);
        QVERIFY(second.File("only.txt", "1"));

        // Two directories append as two runs into one pane do.
        const Outcome outcome = RunQuillon(QStringList{"--listing", "--lang", lang} + options +
                                           QStringList{first.Path(), second.Path()});
        // The fixture's fifos and broken link must be listed without any message.
        QCOMPARE(outcome.err, QByteArray());
        QCOMPARE(outcome.exitCode, 0);

        SetInterfaceLanguage(lang == "de" ? Language::German : Language::English);
        CurrentDirectoryGuard guard;
        Form1 form;
        const testing::Form1Access ui(form);
        for (const QString& option : options) {
            QCheckBox* box = BoxFor(ui, option);
            QVERIFY2(box, qPrintable(option));
            // Each option stands for its box turned away from the window's starting state, so the
            // box is toggled rather than set.
            box->setChecked(!box->isChecked());
        }
        for (const Tree* tree : {&first, &second}) {
            // The copy button lists the current directory into the pane; the guard restores the
            // test's own current directory at the end.
            QVERIFY(QDir::setCurrent(tree->Path()));
            ui.cmdCopy->click();
        }
        SetInterfaceLanguage(Language::English);
        const QByteArray pane = ui.txtVerzeichnisse->Text().toUtf8();
        // The pane's lines end in CRLF, and the program's standard output must match the pane byte
        // for byte.
        QVERIFY(pane.contains("\r\n"));
        QCOMPARE(outcome.out, pane);
    }

    // The PDF holds the pages the print button prints for the same text.
    void pdfEqualsThePrintedPane() {
        testing::TreeWithWindow tree;
        // 150 names, zero-padded to three digits and carrying fi, fl and ffi, letters that fonts
        // may join, fill at least three pages.
        for (int i = 0; i < 150; ++i) {
            QVERIFY(tree.File(QStringLiteral("file %1 fi fl ffi.txt").arg(i, 3, 10, QChar('0'))));
        }
        const QString headless = m_scratch.filePath("headless.pdf");
        // A headless PDF run prints nothing to standard output.
        const Outcome outcome = RunQuillon({"--pdf", headless, "--size", tree.Path()});
        QCOMPARE(outcome.err, QByteArray());
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(outcome.out.isEmpty());

        const QString printed = m_scratch.filePath("printed.pdf");
        QVERIFY(tree.OpenWindow());
        const testing::Form1Access& ui = tree.Ui();
        // The window gets the box for --size before the copy button fills the pane.
        ui.chkFileLength->setChecked(true);
        ui.cmdCopy->click();
        {
            // The lambda answers the printer dialog: it sends the printer to a PDF file and
            // accepts. The block ends the life of the object Replace returns once printing is
            // done.
            const auto answered = dialogs::PrinterDialogService().Replace([&](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(printed);
                return true;
            });
            ui.cmdPrint->click();
        }

        const int pages = testing::PdfPageCount(printed);
        QVERIFY(pages >= 3);
        QCOMPARE(testing::PdfPageCount(headless), pages);
        const QStringList expected = testing::PdfPages(printed);
        const QStringList actual = testing::PdfPages(headless);
        QCOMPARE(actual.size(), pages);
        for (int page = 0; page < pages; ++page) {
            // Page counts and each page's lines must match; comparing split lines shows the first
            // differing line on failure.
            QCOMPARE(actual[page].split(u'\n'), expected[page].split(u'\n'));
            // The headless run, given no --lang, numbers its pages in German from 1.
            QVERIFY(actual[page].contains(QStringLiteral("Seite: %1").arg(page + 1)));
        }
        for (int i = 0; i < 150; ++i) {
            const QString name = QStringLiteral("file %1").arg(i, 3, 10, QChar('0'));
            // Every name must occur exactly once over all pages, so none is lost or repeated at a
            // page break. The padding keeps one name from matching inside another, as "file 1"
            // would inside "file 10".
            QCOMPARE(actual.join(QString()).count(name), 1);
        }
    }

    // Each failure is one line naming the path and the reason, a non-zero exit, nothing on
    // standard output and no file half-written: every output is checked before the first line is
    // read, and an old output file stays as it was.
    void failures_data() {
        // %M, %F, %T, %O and %P stand for paths that failures() fills in. Exit 1 marks a run that
        // failed, and exit 2 a command line that was refused. An empty path is shown as '' and a
        // line break in a path as ?.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing directory") << "missing" << 1 << "%M: No such file or directory";
        QTest::newRow("a file as directory") << "file" << 1 << "%F: Not a directory";
        QTest::newRow("empty directory") << "empty" << 1 << "'': No such file or directory";
        QTest::newRow("line break in a directory")
            << "line break" << 1 << "%T/new?line: No such file or directory";
        QTest::newRow("output into a missing folder")
            << "output missing" << 1 << "%O: No such file or directory";
        QTest::newRow("empty output") << "output empty" << 1 << "'': No such file or directory";
        QTest::newRow("output onto a dangling link")
            << "output dangling" << 1 << "%O: Not a regular file";
        QTest::newRow("output onto a socket")
            << "output socket" << 1 << "%O: No such device or address";
        QTest::newRow("output onto a full device")
            << "output full" << 1 << "/dev/full: No space left on device";
        QTest::newRow("PDF onto a directory") << "pdf dir" << 1 << "%P: Is a directory";
        QTest::newRow("listing before a PDF onto a directory")
            << "listing pdf dir" << 1 << "%P: Is a directory";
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
        // old.txt must come through every row unchanged, whether or not it is the output.
        QVERIFY(tree.File("a.txt") && tree.File("old.txt", "old listing\r\n"));
        const QString missing = tree / "missing";
        const QString output = tree / "old.txt";
        QString outputPath = output;
        // Each kind builds its own command line; outputPath stays old.txt unless the kind names
        // another target.
        QStringList arguments;
        if (kind == "missing") {
            arguments = QStringList{"--listing", "--output", output, missing};
        } else if (kind == "file") {
            arguments = QStringList{"--listing", "--output", output, tree / "a.txt"};
        } else if (kind == "empty") {
            arguments = QStringList{"--listing", "--output", output, ""};
        } else if (kind == "line break") {
            arguments = QStringList{"--listing", "--output", output, tree / "new\nline"};
        } else if (kind.startsWith("output")) {
            // The output kinds list the tree into a target chosen per kind: a missing folder, an
            // empty name, /dev/full, or "target" in the tree. The dangling and socket rows turn
            // "target" into a link to nothing or into a socket.
            outputPath = kind == "output missing" ? tree / "no/such.txt"
                         : kind == "output empty" ? QString("")
                         : kind == "output full"  ? QString("/dev/full")
                                                  : tree / "target";
            if (kind == "output dangling") {
                QVERIFY(QFile::link(tree / "gone", outputPath));
            } else if (kind == "output socket") {
                QVERIFY(MakeSocket(outputPath));
            }
            arguments = QStringList{"--listing", "--output", outputPath, tree.Path()};
        } else if (kind.endsWith("pdf dir")) {
            QVERIFY(tree.Dir("pdfdir"));
            outputPath = tree / "pdfdir";
            arguments = QStringList{"--pdf", outputPath, tree.Path()};
            // With --listing in front, the text would go to standard output. Standard output must
            // still stay empty, so the PDF's target is checked before any text is written.
            if (kind.startsWith("listing")) {
                arguments.prepend("--listing");
            }
        } else if (kind == "option") {
            arguments = QStringList{"--listing", "--sise", tree.Path()};
        } else if (kind == "lang") {
            arguments = QStringList{"--listing", "--lang", "fr", tree.Path()};
        } else {
            // The last kind passes --size with neither --listing nor --pdf.
            arguments = QStringList{"--size", tree.Path()};
        }
        // %O and %P both take outputPath; the other placeholders take the tree's paths.
        error.replace("%M", missing)
            .replace("%F", tree / "a.txt")
            .replace("%T", tree.Path())
            .replace("%O", outputPath)
            .replace("%P", outputPath);

        const Outcome outcome = RunQuillon(arguments);
        QCOMPARE(outcome.exitCode, exitCode);
        // Standard error must hold exactly one line, prefixed with the program's name.
        QCOMPARE(outcome.err, (QStringLiteral("quillon: ") + error + u'\n').toUtf8());
        QVERIFY(outcome.out.isEmpty());
        QCOMPARE(testing::ReadAll(output), QByteArray("old listing\r\n"));
        // Nothing is left beside the files: no draft, no half a PDF.
        QStringList left =
            QDir(tree.Path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        // The fixtures the test made itself are removed from the list. removeAll does nothing for
        // an absent name, so any other entry left, such as a draft or part of a PDF, fails the
        // row.
        for (const char* fixture : {"a.txt", "old.txt", "target", "pdfdir"}) {
            left.removeAll(fixture);
        }
        QCOMPARE(left, QStringList());
    }

    // Entries whose details cannot be read (a disk or share answering with an I/O error) are
    // named on standard error with why, in every format, the exit status says so, and the
    // totals count them apart, in none of their sums.
    void unexaminedAreToldAndCountedApart_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("total");
        // Only sub and good, with its 1234 bytes, could be read; bad dir and bad one make up the 2
        // entries not examined.
        const QByteArray line("Total: 1 directory, 1 file, 1234 bytes (1 KB), 0 links, 0 other "
                              "entries, 2 entries not examined (in none of these counts)\r\n");
        QTest::newRow("text") << QStringList{} << line;
        QTest::newRow("text with sizes") << QStringList{"--size"} << line;
        QTest::newRow("tsv") << QStringList{"--format", "tsv"}
                             << QByteArray("\ttotal\t1234\t\t\t\t\t\t1\t1\t0\t0\t2\t1 KB\n");
        QTest::newRow("csv") << QStringList{"--format", "csv"}
                             << QByteArray(",total,1234,,,,,,1,1,0,0,2,1 KB\r\n");
        QTest::newRow("json")
            << QStringList{"--format", "json"}
            << QByteArray(R"("directories":1,"files":1,"links":0,"other":0,"unexamined":2,)"
                          R"("size_text":"1 KB"})");
    }
    void unexaminedAreToldAndCountedApart() {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, total);
        Tree source;
        QVERIFY(source.File("bad one", "12") && source.File("good", QByteArray(1234, 'g')));
        QVERIFY(source.Dir("bad dir") && source.Dir("sub"));
        // SlowFsMount serves source through QUILLON_SLOWFS. With "bad" as the last argument, the
        // entries whose names hold it are the ones the checks below expect to fail with EIO. The
        // row is skipped where the mount cannot be made.
        testing::SlowFsMount mount(QStringLiteral(QUILLON_SLOWFS), source.Path(), 0, false,
                                   QStringLiteral("bad"));
        if (!mount.IsMounted()) {
            QSKIP(qPrintable(mount.Error()));
        }
        const Outcome outcome = RunQuillon(QStringList{"--listing", "--totals", "--lang", "en"} +
                                           options + QStringList{mount.Path()});
        // Exit 1 although the listing was written: entries not examined make the run count as
        // failed.
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.out.contains(total), outcome.out.constData());
        // The reason is the C library's own text for EIO, so it matches whatever wording the
        // system uses.
        const QByteArray reason = ": " + QByteArray(strerror(EIO)) + '\n';
        for (const char* name : {"bad dir", "bad one"}) {
            QVERIFY2(
                outcome.err.contains("quillon: " + mount.Path().toUtf8() + '/' + name + reason),
                outcome.err.constData());
        }
        // Exactly two lines: one for each bad entry and nothing else.
        QCOMPARE(outcome.err.count('\n'), 2);
        // A record of an entry not examined has no kind, size or time.
        if (options.contains("json")) {
            QVERIFY(outcome.out.contains(
                R"("name":"bad one","kind":null,"size":null,"created":null,"accessed":null,)"));
        }
    }

    // Of several directories, one that cannot be listed is told (path as given, and why) and
    // the others are listed in order, as if given alone; the exit status says so. A directory
    // given through a link is listed under the link's path.
    void severalDirectories_data() {
        QTest::addColumn<QStringList>("given"); // A and B are directories, M missing, F a file
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("options");
        const QStringList text{"--path-header"};
        const QStringList tsv{"--format", "tsv"};
        QTest::newRow("missing between") << QStringList{"A", "M", "B"} << QStringList{"A", "B"}
                                         << "M: No such file or directory\n"
                                         << text;
        QTest::newRow("missing first, records")
            << QStringList{"M", "A", "B"} << QStringList{"A", "B"}
            << "M: No such file or directory\n"
            << tsv;
        QTest::newRow("a file and an empty path")
            << QStringList{"A", "F", "", "B"} << QStringList{"A", "B"}
            << "F: Not a directory\n'': No such file or directory\n"
            << text;
        QTest::newRow("through a link")
            << QStringList{"L", "B"} << QStringList{"L", "B"} << QString() << text;
        QTest::newRow("through a link, records")
            << QStringList{"L"} << QStringList{"L"} << QString() << tsv;
        QTest::newRow("none listed") << QStringList{"M", "F"} << QStringList{}
                                     << "M: No such file or directory\nF: Not a directory\n"
                                     << tsv;
    }
    void severalDirectories() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, listed);
        QFETCH(QString, error);
        QFETCH(QStringList, options);
        Tree tree;
        // a holds one and b holds two, so "two" in the text shows that b was listed.
        QVERIFY(tree.Dir("a") && tree.File("a/one", "1") && tree.Dir("b") && tree.File("b/two"));
        QVERIFY(tree.File("file") && QFile::link(tree / "a", tree / "link"));
        // The empty name maps to an empty path, which the program reports as ''.
        const QHash<QString, QString> paths{{"A", tree / "a"},       {"B", tree / "b"},
                                            {"M", tree / "missing"}, {"F", tree / "file"},
                                            {"L", tree / "link"},    {"", ""}};
        const auto pathsOf = [&](const QStringList& names) {
            QStringList list;
            for (const QString& name : names) {
                list << paths.value(name);
            }
            return list;
        };
        for (const char* name : {"A", "B", "M", "F", "L"}) {
            // Only a letter followed by ": " is replaced, and that occurs only where a name starts
            // a message line.
            error.replace(QLatin1String(name) + QStringLiteral(": "),
                          paths.value(QLatin1String(name)) + QStringLiteral(": "));
        }
        const QStringList start = QStringList{"--listing", "--lang", "en"} + options;
        const Outcome outcome = RunQuillon(start + pathsOf(given));
        QByteArray told;
        // Each message line becomes one line on standard error with the program's prefix.
        for (const QString& line : error.split(u'\n', Qt::SkipEmptyParts)) {
            told += "quillon: " + line.toUtf8() + '\n';
        }
        QCOMPARE(outcome.err, told);
        // Exit 0 only when every directory was listed, and 1 when any was reported.
        QCOMPARE(outcome.exitCode, error.isEmpty() ? 0 : 1);
        if (listed.isEmpty()) {
            QVERIFY(outcome.out.isEmpty());
            return;
        }
        // The same options given only the directories that were listed must give the same bytes,
        // so a directory that failed leaves no trace in the text.
        const Outcome alone = RunQuillon(start + pathsOf(listed));
        QCOMPARE(alone.exitCode, 0);
        QCOMPARE(outcome.out, alone.out);
        QCOMPARE(outcome.out.contains("two"), listed.contains("B"));
        if (given.contains("L")) {
            const QByteArray shown = (tree / "link").toUtf8();
            // The link's own path is shown, as the header line in text and at the start of one's
            // record in records; a's real path never appears.
            QVERIFY(outcome.out.contains(options.contains("--path-header")
                                             ? "Directory: " + shown + "\r\n"
                                             : shown + "/one\t"));
            QVERIFY(!outcome.out.contains((tree / "a").toUtf8()));
        }
    }

    // Standard output by name or by "-", a device and a pipe are written as they stand; a file
    // that standard output already goes to is written through it, not replaced.
    void outputsThatAreNoFiles() {
        Tree tree;
        QVERIFY(tree.Dir("listed/sub") && tree.File("listed/a.txt") && tree.Fifo("fifo"));
        const QString listed = tree / "listed";
        // The text this directory gives by default: sub on a line of its own, then a.txt by its
        // full path with a tab, each line ending in CRLF.
        const QByteArray listing = "sub\r\n" + QFile::encodeName(listed) + "/a.txt\t\r\n";
        // "-" and /dev/stdout must both reach the same standard output.
        for (const char* stdoutName : {"-", "/dev/stdout"}) {
            const Outcome outcome = RunQuillon({"--listing", "--output", stdoutName, listed});
            QCOMPARE(outcome.err, QByteArray());
            QCOMPARE(outcome.exitCode, 0);
            QCOMPARE(outcome.out, listing);
        }

        const QString appended = tree / "appended.txt";
        testing::WriteAll(appended, "kept\n");
        // The shell opens appended.txt for appending as standard output, and the text sent to
        // /dev/stdout must go through that descriptor so "kept" stays in front. Opening the file
        // anew by name with truncation would lose it.
        const Outcome toFile =
            RunShell(QStringLiteral("\"$Q\" --listing --output /dev/stdout '%1' >> '%2'")
                         .arg(listed, appended));
        QCOMPARE(toFile.exitCode, 0);
        QCOMPARE(testing::ReadAll(appended), "kept\n" + listing);

        // cat reads the fifo in the background into piped.txt, and wait lets it finish, so
        // piped.txt holds only what came through the fifo.
        const Outcome throughPipe =
            RunShell(QStringLiteral("cat '%1' > '%2' & \"$Q\" --listing --output '%1' '%3'; wait")
                         .arg(tree / "fifo", tree / "piped.txt", listed));
        QCOMPARE(throughPipe.err, QByteArray());
        QCOMPARE(throughPipe.exitCode, 0);
        QCOMPARE(testing::ReadAll(tree / "piped.txt"), listing);
        // /dev/null takes the text, and the run succeeds.
        QCOMPARE(RunQuillon({"--listing", "--output", "/dev/null", listed}).exitCode, 0);

        // With "-", the whole PDF goes to standard output: its header, its end marker, one page
        // and the listed name.
        const Outcome pdf = RunQuillon({"--pdf", "-", "--size", listed});
        QCOMPARE(pdf.err, QByteArray());
        QCOMPARE(pdf.exitCode, 0);
        QVERIFY(pdf.out.startsWith("%PDF-"));
        QVERIFY(pdf.out.trimmed().endsWith("%%EOF"));
        testing::WriteAll(tree / "pages.pdf", pdf.out);
        QCOMPARE(testing::PdfPageCount(tree / "pages.pdf"), 1);
        QVERIFY(testing::PdfPages(tree / "pages.pdf").join("").contains("a.txt"));
    }

    // With standard output closed, the listing has nowhere to go and says so; Qt's own
    // descriptors never take the place of a closed one.
    void closedStandardStreams() {
        Tree tree;
        QVERIFY(tree.File("a.txt"));
        // >&- closes standard output for the program only; the listing fails on it and says so.
        const Outcome closedOutput =
            RunShell(QStringLiteral("\"$Q\" --listing '%1' >&-").arg(tree.Path()));
        QCOMPARE(closedOutput.err, QByteArray("quillon: standard output: Bad file descriptor\n"));
        QCOMPARE(closedOutput.exitCode, 1);

        const QString output = tree / "listing.txt";
        // All three of the program's standard streams are closed, while echo runs in the shell
        // with its own output open.
        const Outcome allClosed =
            RunShell(QStringLiteral("\"$Q\" --listing --output '%1' '%2' <&- >&- 2>&-; echo $?")
                         .arg(output, tree / "a.txt"));
        // The listing of a file fails; its message has nowhere to go, but the exit tells.
        QCOMPARE(allClosed.out, QByteArray("1\n"));
        // The failed run leaves no output file behind.
        QVERIFY(!QFile::exists(output));
        // With standard input and output closed, the next descriptors the program opens take the
        // lowest free numbers. The listing must still reach the output file, with nothing written
        // elsewhere.
        const Outcome written =
            RunShell(QStringLiteral("\"$Q\" --listing --output '%1' '%2' <&- >&-; echo $?")
                         .arg(output, tree.Path()));
        QCOMPARE(written.err, QByteArray());
        QCOMPARE(written.out, QByteArray("0\n"));
        // listing.txt lies in the listed directory but is absent from the text; only a.txt is
        // listed.
        QCOMPARE(testing::ReadAll(output), QFile::encodeName(tree / "a.txt") + "\t\r\n");
    }

    // Standard output closed at start is closed by whichever name reaches it: nothing written
    // there reaches anyone, and that is said. /dev/null is still /dev/null.
    void closedStandardOutputByAnyName_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("word"); // %T: the tree
        QTest::addColumn<QString>("error");
        QTest::newRow("-") << "--output"
                           << "-"
                           << "standard output: Bad file descriptor";
        QTest::newRow("/dev/stdout") << "--output"
                                     << "/dev/stdout"
                                     << "/dev/stdout: Bad file descriptor";
        QTest::newRow("/proc/self/fd/1") << "--output"
                                         << "/proc/self/fd/1"
                                         << "/proc/self/fd/1: Bad file descriptor";
        QTest::newRow("/dev/fd/1") << "--output"
                                   << "/dev/fd/1"
                                   << "/dev/fd/1: Bad file descriptor";
        QTest::newRow("a link to /dev/stdout") << "--output"
                                               << "%T/out"
                                               << "%T/out: Bad file descriptor";
        QTest::newRow("PDF to /dev/stdout") << "--pdf"
                                            << "/dev/stdout"
                                            << "/dev/stdout: Bad file descriptor";
        QTest::newRow("/dev/null") << "--output"
                                   << "/dev/null"
                                   << "";
        QTest::newRow("PDF to /dev/null") << "--pdf"
                                          << "/dev/null"
                                          << "";
    }

    void closedStandardOutputByAnyName() {
        QFETCH(QString, option);
        QFETCH(QString, word);
        QFETCH(QString, error);
        Tree tree;
        QVERIFY(tree.File("a.txt"));
        // out is a link to /dev/stdout, for the row that reaches standard output through a link.
        QVERIFY(QFile::link(QStringLiteral("/dev/stdout"), tree / "out"));
        word.replace("%T", tree.Path());
        error.replace("%T", tree.Path());
        // A text row needs --listing; a PDF row needs nothing more, and the empty argument leaves
        // only a blank in the unquoted %1.
        const QString listing = option == "--output" ? QStringLiteral("--listing") : QString();
        const Outcome outcome = RunShell(
            QStringLiteral("\"$Q\" %1 %2 '%3' '%4' >&-").arg(listing, option, word, tree.Path()));
        // A row without an error expects an empty standard error and exit 0.
        QCOMPARE(outcome.err,
                 error.isEmpty() ? QByteArray() : ("quillon: " + error + '\n').toUtf8());
        QCOMPARE(outcome.exitCode, error.isEmpty() ? 0 : 1);
    }

    // The text and the PDF into one file or stream would mix them or keep only the last; one
    // target named twice, by any name, is refused before anything is written.
    void sameTargetTwice_data() {
        QTest::addColumn<QString>("line"); // %T: the tree, $Q the program
        QTest::addColumn<QString>("error");
        QTest::newRow("standard output by two words")
            << "\"$Q\" --listing --output /dev/stdout --pdf - %T/d"
            << "--output /dev/stdout and --pdf - name the same target; each needs its own";
        QTest::newRow("a file by its path")
            << "\"$Q\" --listing --output %T/x --pdf %T/x %T/d"
            << "--output %T/x and --pdf %T/x name the same target; each needs its own";
        // here is a link to ".", so %T/here/new and %T/new are one path even though the file does
        // not yet exist.
        QTest::newRow("a new file by two paths")
            << "\"$Q\" --listing --output %T/new --pdf %T/here/new %T/d"
            << "--output %T/new and --pdf %T/here/new name the same target; each needs its own";
        QTest::newRow("a file and a link to it")
            << "\"$Q\" --listing --output %T/x --pdf %T/link %T/d"
            << "--output %T/x and --pdf %T/link name the same target; each needs its own";
        // hard is a hard link to x: two names for one file.
        QTest::newRow("a file and a hard link to it")
            << "\"$Q\" --listing --output %T/hard --pdf %T/x %T/d"
            << "--output %T/hard and --pdf %T/x name the same target; each needs its own";
        // Without --output, the text goes to standard output, which the shell appends to x; the
        // message calls it --output -.
        QTest::newRow("standard output and the file it goes to")
            << "\"$Q\" --listing --pdf %T/x %T/d >> %T/x"
            << "--output - and --pdf %T/x name the same target; each needs its own";
    }

    void sameTargetTwice() {
        QFETCH(QString, line);
        QFETCH(QString, error);
        Tree tree;
        QVERIFY(tree.Dir("d") && tree.File("d/a.txt") && tree.File("x", "old"));
        QVERIFY(QFile::link(tree / "x", tree / "link"));
        // The link's target "." resolves inside the tree, so here/new is tree/new.
        QVERIFY(QFile::link(QStringLiteral("."), tree / "here"));
        // QFile makes only symbolic links, so the hard link comes from link(2), which returns 0 on
        // success.
        QCOMPARE(::link(QFile::encodeName(tree / "x").constData(),
                        QFile::encodeName(tree / "hard").constData()),
                 0);
        // The entries before the run must equal those after it, so no file was made, not even for
        // a target that did not exist.
        const QStringList before =
            QDir(tree.Path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const Outcome outcome = RunShell(line.replace("%T", tree.Path()));
        // Exit 2, as for a refused command line; x keeps "old" even where the shell opened it for
        // appending.
        QCOMPARE(outcome.err, ("quillon: " + error.replace("%T", tree.Path()) + '\n').toUtf8());
        QCOMPARE(outcome.exitCode, 2);
        QCOMPARE(outcome.out, QByteArray());
        QCOMPARE(testing::ReadAll(tree / "x"), QByteArray("old"));
        QCOMPARE(
            QDir(tree.Path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            before);
    }

    // A file the user could not open for writing is not replaced, though the directory would
    // let the user put a new file in its place; the reason is told.
    void refusesAFileTheUserMayNotWrite() {
        if (!testing::CanBecomeNobody()) {
            QSKIP("running as another user needs root");
        }
        QTemporaryDir open;
        // Anyone may enter the directory and create or remove entries in it, so only the file's
        // own permissions can stop nobody.
        QVERIFY(QFile::setPermissions(open.path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther));
        const QString output = open.filePath(QStringLiteral("root's.txt"));
        testing::WriteAll(output, "old listing\r\n");
        QProcess process;
        // The child becomes nobody after fork, before the program starts.
        process.setChildProcessModifier([] { testing::BecomeNobody(); });
        // "/" is listed, so the run has text to write into the output.
        const Outcome outcome =
            testing::RunProcess(process, QLatin1String(QUILLON_BINARY),
                                {"--listing", "--output", output, "/"}, {}, kRunTime);
        QCOMPARE(outcome.err, ("quillon: " + output + ": Permission denied\n").toUtf8());
        QCOMPARE(outcome.exitCode, 1);
        QCOMPARE(testing::ReadAll(output), QByteArray("old listing\r\n"));
        // The owner must still be root (id 0); a new file written by nobody and moved into place
        // would belong to nobody.
        QCOMPARE(QFileInfo(output).ownerId(), 0u);
        // The file must be the only entry, so no draft is left.
        QCOMPARE(
            QDir(open.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"root's.txt"});
    }

    // An output file with several hard links stays one file: every name shows the listing, and
    // no draft is left, named or not.
    void hardLinkedOutputKeepsItsLinks_data() {
        QTest::addColumn<bool>("namedDrafts");
        QTest::newRow("unnamed draft") << false;
        QTest::newRow("named draft") << true;
    }

    void hardLinkedOutputKeepsItsLinks() {
        QFETCH(bool, namedDrafts);
        // The named-draft row needs the seccomp filter and is skipped where the filter does not
        // work.
        if (namedDrafts && !UnnamedFilesForbidden()) {
            QSKIP("a seccomp filter cannot forbid unnamed files here");
        }
        Tree tree;
        QVERIFY(tree.Dir("d") && tree.File("d/a.txt") && tree.File("out.txt", "an old listing"));
        // other name.txt becomes a second hard link to out.txt.
        QCOMPARE(::link(QFile::encodeName(tree / "out.txt").constData(),
                        QFile::encodeName(tree / "other name.txt").constData()),
                 0);
        QProcess process;
        if (namedDrafts) {
            // With unnamed files forbidden, the program has to give its draft a name in the
            // directory.
            process.setChildProcessModifier([] { testing::ForbidUnnamedFiles(); });
        }
        const Outcome outcome = testing::RunProcess(
            process, QLatin1String(QUILLON_BINARY),
            {"--listing", "--files-only", "--output", tree / "out.txt", tree / "d"}, {}, kRunTime);
        QCOMPARE(outcome.err, QByteArray());
        QCOMPARE(outcome.exitCode, 0);
        // Both names show the new text, so out.txt was rewritten as the same file. A new file put
        // in its place would leave other name.txt holding the old listing.
        QCOMPARE(testing::ReadAll(tree / "out.txt"), QByteArray("a.txt\t\r\n"));
        QCOMPARE(testing::ReadAll(tree / "other name.txt"), QByteArray("a.txt\t\r\n"));
        // Exactly three entries remain, so the draft, named or not, is gone.
        QCOMPARE(
            QDir(tree.Path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{"d", "other name.txt", "out.txt"}));
    }

    // Where the file system has no unnamed files (vfat, NFS), an output's draft has a name in
    // its directory: a listing of that directory leaves it out, as it leaves out nothing else.
    void draftsAreNotListed() {
        if (!UnnamedFilesForbidden()) {
            QSKIP("a seccomp filter cannot forbid unnamed files here");
        }
        Tree tree;
        QVERIFY(tree.File("a.txt") && tree.File("old.txt", "old"));
        QProcess process;
        process.setChildProcessModifier([] { testing::ForbidUnnamedFiles(); });
        // No --listing is given; --output and --pdf name the targets. The tree is listed twice
        // into old.txt, which lies inside it, and into new.pdf.
        const Outcome outcome =
            testing::RunProcess(process, QLatin1String(QUILLON_BINARY),
                                {"--output", tree / "old.txt", "--pdf", tree / "new.pdf",
                                 "--files-only", tree.Path(), tree.Path()},
                                {}, kRunTime);
        QCOMPARE(outcome.err, QByteArray());
        QCOMPARE(outcome.exitCode, 0);
        // Each run lists a.txt and old.txt, and a blank CRLF line separates the two directories.
        // new.pdf, which did not exist before, and the named drafts do not appear.
        QCOMPARE(testing::ReadAll(tree / "old.txt"),
                 QByteArray("a.txt\t\r\nold.txt\t\r\n\r\na.txt\t\r\nold.txt\t\r\n"));
        // Hidden files are included, so a draft left under a dot name would show up.
        QCOMPARE(QDir(tree.Path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"a.txt", "new.pdf", "old.txt"}));
    }

    // A PDF that does not fit on its device says why, as the text does; the old file stays.
    void fullDevice_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("PDF") << "--pdf";
        QTest::newRow("text") << "--output";
    }

    void fullDevice() {
        QFETCH(QString, option);
        Tree tree;
        // 400 files with long names give a text, and a PDF, too large for the small device.
        for (int i = 0; i < 400; ++i) {
            QVERIFY(tree.File(QStringLiteral("file %1 with a longer name.txt").arg(i)));
        }
        QVERIFY(tree.Dir("small"));
        // Mounting needs root, and the row is skipped without it.
        if (!failingvolumes::MountSmallDevice(tree / "small", 16)) {
            QSKIP("mounting a small device needs root");
        }
        const QString target = tree / "small/out";
        testing::WriteAll(target, "old");
        // In the PDF row the text goes to standard output and the PDF to target; in the text row
        // the text goes to target.
        const Outcome outcome = RunQuillon({"--listing", option, target, tree.Path()});
        // The content and the directory are read before Release, and Release comes before any
        // QCOMPARE. A failing comparison returns at once and would otherwise leave the device
        // mounted.
        const QByteArray kept = testing::ReadAll(target);
        const QStringList left = QDir(tree / "small").entryList(QDir::Files | QDir::Hidden);
        failingvolumes::Release(tree / "small");
        QCOMPARE(outcome.err, ("quillon: " + target + ": No space left on device\n").toUtf8());
        QCOMPARE(outcome.exitCode, 1);
        QCOMPARE(kept, QByteArray("old"));
        // Only out is left, so no draft holds on to the space.
        QCOMPARE(left, QStringList{"out"});
    }

    // Files that could not be examined are named one by one, the rest beyond a few counted.
    void unexaminedReport_data() {
        // named is how many files are passed with their reasons, and count is the total that could
        // not be examined, the named ones included.
        QTest::addColumn<int>("named");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("lines");
        const auto line = [](int i) {
            return QStringLiteral("quillon: /d/f%1: Input/output error\n").arg(i);
        };
        QTest::newRow("none") << 0 << 0 << QStringList{};
        QTest::newRow("one") << 1 << 1 << QStringList{line(0)};
        // At most five files are named; the rest are only counted. "one more" passes six, names
        // five and counts 6 - 5 = 1 in the singular. "many, few named" names its two and counts 40
        // - 2 = 38.
        QTest::newRow("a few") << 5 << 5
                               << QStringList{line(0), line(1), line(2), line(3), line(4)};
        QTest::newRow("one more") << 6 << 6
                                  << QStringList{
                                         line(0), line(1),
                                         line(2), line(3),
                                         line(4), "quillon: 1 more file could not be examined\n"};
        QTest::newRow("many, few named")
            << 2 << 40
            << QStringList{line(0), line(1), "quillon: 38 more files could not be examined\n"};
    }

    void unexaminedReport() {
        QFETCH(int, named);
        QFETCH(int, count);
        QFETCH(QStringList, lines);
        std::vector<UnexaminedFile> files;
        for (int i = 0; i < named; ++i) {
            // Each file gets the path /d/fN and the failure EIO gives, whose text is Input/output
            // error.
            files.push_back({QStringLiteral("/d/f%1").arg(i), platform::FailureFromErrno(EIO)});
        }
        // count is passed as std::size_t, the total including those named.
        const std::vector<QString> report = UnexaminedReport(files, std::size_t(count));
        QCOMPARE(QStringList(report.begin(), report.end()), lines);
    }

    // Written to a file, the listing replaces it whole; read by a reader that stops early, it
    // ends quietly.
    void outputFileAndClosedPipe() {
        Tree tree;
        // 3000 entries make a long listing, so writing goes on after head has stopped reading.
        for (int i = 0; i < 3000; ++i) {
            QVERIFY(tree.File(QStringLiteral("entry-%1").arg(i)));
        }
        const QString output = m_scratch.filePath("listing.txt");
        // The old content is longer than nothing but must be replaced whole; matching the
        // standard-output run shows that no tail of it remains.
        testing::WriteAll(output, "an old, longer listing that goes away\r\n");
        const Outcome toFile = RunQuillon({"--listing", "--output", output, tree.Path()});
        QCOMPARE(toFile.exitCode, 0);
        QVERIFY(toFile.out.isEmpty());
        const Outcome toStdout = RunQuillon({"--listing", tree.Path()});
        QCOMPARE(testing::ReadAll(output), toStdout.out);
        // One CRLF line per entry and no other lines.
        QCOMPARE(toStdout.out.count("\r\n"), 3000);

        QProcess reader;
        // With pipefail, a failing program makes the pipeline fail even though head succeeds. Exit
        // 0 and an empty standard error therefore show that a reader closing early ends the run
        // quietly.
        reader.start(QStringLiteral("bash"),
                     {"-c", QStringLiteral("set -o pipefail; '%1' --listing '%2' | head -c 10")
                                .arg(QLatin1String(QUILLON_BINARY), tree.Path())});
        QVERIFY(reader.waitForFinished(60000));
        // head passes on exactly 10 bytes.
        QCOMPARE(reader.readAllStandardOutput().size(), 10);
        QCOMPARE(reader.readAllStandardError(), QByteArray());
        QCOMPARE(reader.exitCode(), 0);
    }
};

// A main of its own, so EnterPrivateMounts runs before the application object is made and before
// any test mounts a device.
int main(int argc, char* argv[]) {
    failingvolumes::EnterPrivateMounts();
    QApplication app(argc, argv);
    TestHeadless test;
    // argc and argv go to qExec, so test functions and rows can be chosen on the command line.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_headless.moc"
