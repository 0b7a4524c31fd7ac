// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/form1.h"
#include "browser/checklistbox.h"
#include "pane/richtextpane.h"
#include "platform/currentdirectory.h"
#include "platform/launcher.h"
#include "support/form1access.h"
#include "support/recorders.h"
#include "support/runprogram.h"
#include "support/testfiles.h"
#include "support/tree.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>
#include <QtWidgets>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace quillon;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::Entries;
using quillon::testing::Tree;

namespace {

// Names a file system takes and a careless program trips over: line ends that would forge
// listing lines, bytes that are no UTF-8, shell and option look-alikes, a hidden file that
// reads like the directory beside it, a name of the longest length allowed, and names that a
// terminal acts on or draws as another name: a window title set by ESC ] ... BEL, a backspace,
// a CSI, a bidi override ("bidiexe.txt" on screen) and a zero-width space.
const QByteArray kLongName = QByteArray(251, 'L') + ".txt";
const QList<QByteArray> kFiles{"new\nline.txt",
                               "carriage\rreturn.txt",
                               "tab\tname.txt",
                               "bad\xff\xfe.txt",
                               "-rf.txt",
                               "$(touch pwned).txt",
                               ".notes.txt",
                               kLongName,
                               "<i>italic<br>text.txt",
                               "title\x1b]0;pwned\x07.txt",
                               "back\bspace.txt",
                               "csi\xc2\x9b"
                               "2J.txt",
                               "bidi\xe2\x80\xaetxt.exe",
                               "zero\xe2\x80\x8bwidth.txt"};

// What of those names must never reach a terminal raw.
const QByteArrayList kActedOn{"\x1b", "\x07", "\b", "\xc2\x9b", "\xe2\x80\xae", "\xe2\x80\x8b"};

bool MakeFile(const QString& directory, const QByteArray& name, int size) {
    const QByteArray path = QFile::encodeName(directory) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool sized = ::ftruncate(fd, size) == 0;
    ::close(fd);
    return sized;
}

using quillon::testing::Outcome;

// Runs a shell line with $Q standing for the real program, in the current directory: the shell
// hands the program names as the bytes they are, and a current directory of any length.
Outcome RunShell(const QByteArray& line, const quillon::testing::Variables& variables = {}) {
    quillon::testing::Variables all{
        {QStringLiteral("Q"), QLatin1String(QUILLON_BINARY)},
        {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}};
    all += variables;
    return quillon::testing::RunProgram(
        QStringLiteral("bash"), {QStringLiteral("-c"), QString::fromLatin1(line)}, all, 60000);
}

// Makes a chain of directories below the current one whose path outgrows what the system takes
// in one call, and enters it; returns its path.
QString EnterDeepTree(const QString& component) {
    for (int level = 0; level < 25; ++level) {
        if (!QDir().mkdir(component) || !QDir::setCurrent(component)) {
            return {};
        }
    }
    return platform::CurrentDirectory();
}

QString Shown(const QByteArray& name) {
    QString shown = QFile::decodeName(name);
    for (const char16_t c :
         {u'\n', u'\r', u'\t', u'\x1b', u'\x07', u'\b', u'\u009b', u'\u202e', u'\u200b'}) {
        shown.replace(QChar(c), u'?');
    }
    return shown;
}

// Runs the program in the current directory with its standard output on a terminal of its own,
// raw (its line ends as they are written); what the terminal received.
QByteArray RunOnTerminal(const QStringList& arguments) {
    termios raw{};
    ::cfmakeraw(&raw);
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0) {
        return "<no terminal>";
    }
    QProcess process;
    process.setProcessEnvironment(quillon::testing::WithoutDisplay());
    process.setChildProcessModifier([slave] { ::dup2(slave, STDOUT_FILENO); });
    process.start(QLatin1String(QUILLON_BINARY), arguments);
    process.waitForStarted();
    ::close(slave);
    QByteArray received;
    char buffer[4096];
    for (;;) {
        pollfd ready{master, POLLIN, 0};
        if (::poll(&ready, 1, 60000) <= 0) {
            break;
        }
        // Once the program's end is closed, the terminal answers EIO.
        const ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        received.append(buffer, got);
    }
    process.waitForFinished(60000);
    ::close(master);
    return received;
}

// The names of JSON Lines records.
QStringList JsonNames(const QByteArray& lines) {
    QStringList names;
    for (const QByteArray& line : lines.split('\n')) {
        if (!line.isEmpty()) {
            names
                << QJsonDocument::fromJson(line).object().value(QStringLiteral("name")).toString();
        }
    }
    names.sort();
    return names;
}

} // namespace

class TestHostileNames : public QObject {
    Q_OBJECT

    Tree m_tree;
    CurrentDirectoryGuard m_guard;

private slots:
    void initTestCase() {
        QVERIFY(m_tree.Dir("notes.txt"));
        int size = 1;
        for (const QByteArray& name : kFiles) {
            QVERIFY2(MakeFile(m_tree.Path(), name, size++), name.constData());
        }
        QVERIFY(QDir::setCurrent(m_tree.Path()));
    }

    // Qt removes files by their decoded names, which miss a name that is no UTF-8.
    void cleanupTestCase() {
        for (const QByteArray& name : kFiles) {
            ::unlink((QFile::encodeName(m_tree.Path()) + '/' + name).constData());
        }
    }

    // One entry per name, shown without a control character; each knows what it is.
    void listShowsEachNameOnce() {
        Form1 form;
        const testing::Form1Access ui(form);
        form.Load();
        QVERIFY(ui.WaitForFileList());
        QStringList expected{"...", ".notes.txt"};
        for (const QByteArray& name : kFiles) {
            expected << Shown(name);
        }
        QStringList entries = Entries(*ui.List1);
        QCOMPARE(entries.size(), expected.size());
        std::sort(entries.begin(), entries.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(entries, expected);
        for (const QString& entry : entries) {
            for (QChar c : entry) {
                const char16_t u = c.unicode();
                QVERIFY2(u >= 0x20 && !(u >= 0x7f && u <= 0x9f), qPrintable(entry));
                QVERIFY2(!(u >= 0x202a && u <= 0x202e) && !(u >= 0x200b && u <= 0x200f),
                         qPrintable(entry));
            }
        }
    }

    // On a terminal no format writes what the terminal would act on or hide: the text shows it
    // as "?" (wherever it goes), the records escape it, JSON exactly. Into a pipe the records
    // are byte for byte the names.
    void recordsOnATerminal_data() {
        QTest::addColumn<QString>("format");
        for (const char* format : {"text", "tsv", "csv", "json"}) {
            QTest::newRow(format) << QString::fromLatin1(format);
        }
    }

    void recordsOnATerminal() {
        QFETCH(QString, format);
        const QStringList arguments{"--listing", "--files-only", "--format", format, "."};
        const QByteArray terminal = RunOnTerminal(arguments);
        const Outcome piped =
            quillon::testing::RunProgram(QLatin1String(QUILLON_BINARY), arguments, {}, 60000);
        QCOMPARE(piped.exitCode, 0);
        for (const QByteArray& raw : kActedOn) {
            QVERIFY2(!terminal.contains(raw), raw.toHex().constData());
        }
        // A CR only where a line ends, and one line per entry, after the header row.
        QCOMPARE(terminal.count('\r'), terminal.count("\r\n"));
        const qsizetype entries = 1 + kFiles.size();
        const bool header = format == "tsv" || format == "csv";
        QCOMPARE(terminal.count('\n'), entries + (header ? 1 : 0));
        if (format == "text") {
            QCOMPARE(terminal, piped.out);
            QVERIFY(terminal.contains("bidi?txt.exe\t\r\n"));
            QVERIFY(terminal.contains("title?]0;pwned?.txt\t\r\n"));
            return;
        }
        QVERIFY(terminal.contains("bidi\\u202etxt.exe"));
        QVERIFY(terminal.contains("title\\u001b]0;pwned\\u0007.txt"));
        QVERIFY(terminal.contains("zero\\u200bwidth.txt"));
        if (format == "json") {
            QStringList names;
            for (const QByteArray& name : kFiles) {
                names << QString::fromUtf8(name);
            }
            names << QStringLiteral("notes.txt");
            names.sort();
            QCOMPARE(JsonNames(terminal), names);
            QCOMPARE(JsonNames(piped.out), names);
            QVERIFY(piped.out.contains("bidi\xe2\x80\xaetxt.exe"));
        } else {
            for (const char* name : {"title\x1b]0;pwned\x07.txt", "back\bspace.txt",
                                     "bidi\xe2\x80\xaetxt.exe", "zero\xe2\x80\x8bwidth.txt"}) {
                QVERIFY2(piped.out.contains(name), name);
            }
        }
    }

    // One line per entry, the size of every file known (names that are no UTF-8 included), and
    // no line a name could forge.
    void listingKeepsOneLinePerEntry() {
        Form1 form;
        const testing::Form1Access ui(form);
        form.Load();
        QVERIFY(ui.WaitForFileList());
        // The status label names each entry as it is, markup look-alikes included.
        QCOMPARE(ui.lblStatus->textFormat(), Qt::PlainText);
        ui.chkFilesOnly->setChecked(true);
        ui.chkFileLength->setChecked(true);
        ui.cmdCopy->click();
        const QStringList lines =
            ui.txtVerzeichnisse->Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1 + kFiles.size());
        QCOMPARE(lines.first(), QStringLiteral("notes.txt"));
        QCOMPARE(ui.txtVerzeichnisse->Text().count(u'\n'), lines.size());
        QCOMPARE(ui.txtVerzeichnisse->Text().count(u'\r'), lines.size());
        int size = 1;
        for (const QByteArray& name : kFiles) {
            const QString line =
                Shown(name) + QStringLiteral("\t [ Length: %1 Bytes ]\t").arg(size++);
            QVERIFY2(lines.contains(line), qPrintable(line));
        }
    }

    // Opening uses the real name, as one argument, whatever it holds. (A hidden file reads like
    // a directory and is taken for one: tst_navigation.)
    void openingUsesTheRealName_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("line end") << QByteArray("new\nline.txt");
        QTest::newRow("no UTF-8") << QByteArray("bad\xff\xfe.txt");
        QTest::newRow("shell look-alike") << QByteArray("$(touch pwned).txt");
        QTest::newRow("option look-alike") << QByteArray("-rf.txt");
        QTest::newRow("longest name") << kLongName;
    }

    void openingUsesTheRealName() {
        QFETCH(QByteArray, name);
        testing::LaunchRecorder launches;
        Form1 form;
        const testing::Form1Access ui(form);
        form.Load();
        QVERIFY(ui.WaitForFileList());
        int row = -1;
        for (int i = 0; i < ui.List1->ListCount(); ++i) {
            if (ui.List1->Name(i) == name && ui.List1->Kind(i) == platform::EntryKind::File) {
                row = i;
            }
        }
        QVERIFY(row >= 0);
        ui.List1->SetListIndex(row);
        QTest::keyClick(ui.List1, Qt::Key_Return);
        QCOMPARE(QDir::currentPath(), m_tree.Path());
        QCOMPARE(launches.started.size(), 1);
        QCOMPARE(launches.started[0].arguments,
                 QStringList{m_tree.Path() + u'/' + QFile::decodeName(name)});
        QCOMPARE(launches.started[0].encodedArguments,
                 QByteArrayList{QFile::encodeName(m_tree.Path()) + '/' + name});
        QVERIFY(!QFile::exists(m_tree / "pwned"));
    }

    // A directory whose path is longer than the system takes in one call lists, copies and
    // leads up like any other: everything goes by the current directory, ".".
    void pathLongerThanTheSystemTakes() {
        QTemporaryDir root;
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(root.path()));
        const QString component(200, u'd');
        for (int level = 0; level < 25; ++level) {
            QVERIFY(QDir().mkdir(component));
            QVERIFY(QDir::setCurrent(component));
        }
        QVERIFY(MakeFile(QStringLiteral("."), "f1", 3));
        QVERIFY(MakeFile(QStringLiteral("."), "f2.txt", 0));
        QVERIFY(QDir().mkdir(QStringLiteral("sub")));
        // Qt's own current path gives up at this length; the platform's does not.
        const QString deep = platform::CurrentDirectory();
        QVERIFY2(QFile::encodeName(deep).size() > 4096, qPrintable(QString::number(deep.size())));

        Form1 form;
        const testing::Form1Access ui(form);
        form.Load();
        QVERIFY(ui.WaitForFileList());
        QCOMPARE(Entries(*ui.List1), (QStringList{"...", ".sub", "f1", "f2.txt"}));
        QCOMPARE(form.windowTitle(), "Quillon 1.55 - " + deep);
        ui.chkPath->setChecked(true);
        ui.chkFileLength->setChecked(true);
        ui.cmdCopy->click();
        QCOMPARE(ui.txtVerzeichnisse->Text(), "Directory: " + deep + "\r\n\r\nsub\r\n" + deep +
                                                  "/f1\t [ Length: 3 Bytes ]\t\r\n" + deep +
                                                  "/f2.txt\t [ Length: 0 Bytes ]\t\r\n");

        // No program can be handed a path into it: the user is told so.
        {
            testing::LaunchRecorder launches;
            testing::MessageRecorder messages;
            ui.List1->SetListIndex(3);
            QTest::keyClick(ui.List1, Qt::Key_Return);
            QVERIFY(launches.started.isEmpty());
            QCOMPARE(messages.messages.size(), 1);
            QCOMPARE(messages.messages[0].prompt, QStringLiteral("File name too long"));
        }

        ui.List1->SetListIndex(0);
        QTest::keyClick(ui.List1, Qt::Key_Return);
        QCOMPARE(platform::CurrentDirectory(), deep.chopped(component.size() + 1));
        QVERIFY(ui.WaitForFileList());
        QCOMPARE(ui.List1->List(0), QStringLiteral("..."));

        // Qt removes a tree by full paths, which this one outgrows.
        QVERIFY(QDir::setCurrent(root.path()));
        QCOMPARE(QProcess::execute(QStringLiteral("rm"), {"-rf", component}), 0);
    }

    // The command line takes a name as the bytes it is, in a directory, an output file and the
    // current directory alike; the listing shows such a name as the window does.
    void commandLineTakesNamesAsBytes() {
        const QByteArray tree = QFile::encodeName(m_tree.Path());
        const QByteArray directory = tree + "/dir\xff";
        const QByteArray output = tree + "/out\xfe.txt";
        // The same names as a shell line writes them.
        const QByteArray directoryInShell = "$'" + tree + "/dir\\xff'";
        const QByteArray outputInShell = "$'" + tree + "/out\\xfe.txt'";
        QCOMPARE(::mkdir(directory.constData(), 0755), 0);
        QVERIFY(MakeFile(m_tree.Path(), "dir\xff/f\xfe.txt", 3));
        const QByteArray shownFile = Shown("f\xfe.txt").toUtf8() + "\t\r\n";

        const Outcome named = RunShell("\"$Q\" --listing --files-only " + directoryInShell);
        QCOMPARE(named.err, QByteArray());
        QCOMPARE(named.exitCode, 0);
        QCOMPARE(named.out, shownFile);

        const Outcome inside =
            RunShell("cd " + directoryInShell + " && \"$Q\" --listing --files-only --path-header");
        QCOMPARE(inside.err, QByteArray());
        QCOMPARE(inside.exitCode, 0);
        QCOMPARE(inside.out, "Directory: " + Shown(directory).toUtf8() + "\r\n\r\n" + shownFile);

        const Outcome written = RunShell("\"$Q\" --listing --files-only --output " + outputInShell +
                                         " " + directoryInShell);
        QCOMPARE(written.err, QByteArray());
        QCOMPARE(written.exitCode, 0);
        const int fd = ::open(output.constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        char bytes[64] = {};
        const ssize_t size = ::read(fd, bytes, sizeof bytes);
        ::close(fd);
        QCOMPARE(QByteArray(bytes, size), shownFile);

        ::unlink(output.constData());
        ::unlink((directory + "/f\xfe.txt").constData());
        ::rmdir(directory.constData());
    }

    // A directory whose path is longer than the system takes in one call can be named on the
    // command line, as a directory to list or to start in, as a place for the output, or be the
    // current directory of the call.
    void commandLineReachesLongPaths() {
        QTemporaryDir root;
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(root.path()));
        const QString component(200, u'd');
        const QString deep = EnterDeepTree(component);
        QVERIFY(QFile::encodeName(deep).size() > 4096);
        QVERIFY(MakeFile(QStringLiteral("."), "f1", 3));
        const QByteArray deepPath = QFile::encodeName(deep);
        const QByteArray listing = "f1\t [ Length: 3 Bytes ]\t\r\n";

        QVERIFY(QDir::setCurrent(root.path()));
        const Outcome named = RunShell("\"$Q\" --listing --files-only --size '" + deepPath +
                                       "' --output '" + deepPath + "/out.txt'");
        QCOMPARE(named.err, QByteArray());
        QCOMPARE(named.exitCode, 0);
        const Outcome started =
            RunShell("\"$Q\" '" + deepPath + "'",
                     {{QStringLiteral("QUILLON_REPORT_START"), QStringLiteral("1")}});
        QCOMPARE(started.exitCode, 0);
        QCOMPARE(started.out.split('\n').first(), "Quillon 1.55 - " + deepPath);

        // Entered a step at a time, as no shell can; the program is started in it.
        for (int level = 0; level < 25; ++level) {
            QVERIFY(QDir::setCurrent(component));
        }
        QCOMPARE(testing::ReadAll(QStringLiteral("out.txt")), listing);
        const Outcome inside = RunShell("\"$Q\" --listing --files-only --size . ..");
        QCOMPARE(inside.err, QByteArray());
        QCOMPARE(inside.exitCode, 0);
        QCOMPARE(inside.out, listing + "out.txt\t [ Length: " + QByteArray::number(listing.size()) +
                                 " Bytes ]\t\r\n\r\n" + component.toUtf8() + "\r\n");

        QVERIFY(QDir::setCurrent(root.path()));
        QCOMPARE(QProcess::execute(QStringLiteral("rm"), {"-rf", component}), 0);
    }
};

QTEST_MAIN(TestHostileNames)
#include "tst_hostilenames.moc"
