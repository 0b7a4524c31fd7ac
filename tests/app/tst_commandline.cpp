// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/commandline_p.h"
#include "app/optiontable_p.h"
#include "listing/listingformat.h"
#include "shared/interfacetexts.h"
#include "shared/version.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace quillon;

// The real program is run for every start: only it changes directory, opens the window and
// reports where it started (QUILLON_REPORT_START=1 prints the caption and the first entries).
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Builds the tree every test works in. The files are created before the permissions are taken
    // away: once listless keeps only its execute bits, c.txt could no longer be created inside it.
    void initTestCase() {
        // Every path below, and Root(), comes from this temporary directory, so nothing else can
        // run if it failed to appear.
        QVERIFY(m_root.isValid());
        // Other users must reach the tree: the unreadable cases run as one when we are root.
        QVERIFY(QFile::setPermissions(m_root.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                         QFile::ExeOwner | QFile::ReadOther |
                                                         QFile::ExeOther));
        const QDir root(m_root.path());
        // The directories "-v" and "--help" carry option spellings, so the parser can only reach
        // them as names after "--" or behind a path such as "./-v". mkpath also creates sub before
        // sub/inner.
        for (const char* directory : {"sub", "sub/inner", "-v", "--help", "locked", "listless"}) {
            QVERIFY(root.mkpath(QLatin1String(directory)));
        }
        // A name that is no UTF-8 is no text at all: Qt cannot make it.
        QCOMPARE(::mkdir((Root() + "/bad\xff").constData(), 0755), 0);
        // Each QFile is opened only to create an empty file; it is closed when it leaves scope at
        // the end of the iteration. sub/b.txt serves the rows where a file stands for its
        // directory.
        for (const char* file : {"a.txt", "sub/b.txt", "listless/c.txt"}) {
            QFile created(root.filePath(QLatin1String(file)));
            QVERIFY(created.open(QIODevice::WriteOnly));
        }
        // With no permission bits at all, the directory can be neither listed nor entered. A root
        // process ignores the bits, so run() starts these rows as another user.
        QVERIFY(QFile::setPermissions(root.filePath(QStringLiteral("locked")), {}));
        // Can be entered but not listed: a file in it is reachable, its directory is not.
        QVERIFY(QFile::setPermissions(root.filePath(QStringLiteral("listless")),
                                      QFile::ExeOwner | QFile::ExeOther));
    }

    // Gives the owner back read, write and execute on the two restricted directories, so the
    // temporary directory can remove their contents when it is destroyed. The non-UTF-8 directory
    // is removed by its raw bytes, the same way it was made.
    void cleanupTestCase() {
        ::rmdir((Root() + "/bad\xff").constData());
        const QDir root(m_root.path());
        for (const char* directory : {"locked", "listless"}) {
            QFile::setPermissions(root.filePath(QLatin1String(directory)),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    // Each row gives the arguments after the program name and what ParseCommandLine must return:
    // the action, the directory relative to Root() (null for none), the exit code and the
    // arguments it passes on to Qt.
    void parse_data() {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QByteArray>("directory"); // relative to the caller's directory
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArrayList>("qtArguments");

        // The actions are stored in the table as int, and parse() compares them as int.
        const auto start = static_cast<int>(StartAction::Start);
        const auto help = static_cast<int>(StartAction::Help);
        const auto version = static_cast<int>(StartAction::Version);
        const auto fail = static_cast<int>(StartAction::Fail);
        const QByteArrayList none;
        // No argument gives a null directory, not Root(): parse() expects a null QByteArray in
        // that case.
        QTest::newRow("nothing keeps the directory")
            << QByteArrayList{} << start << QByteArray() << 0 << none;
        QTest::newRow("directory")
            << QByteArrayList{"sub"} << start << QByteArray("sub") << 0 << none;
        // The expected directory is Root()/sub, with no "." or ".." left in it.
        QTest::newRow("path is cleaned")
            << QByteArrayList{"./sub/inner/.."} << start << QByteArray("sub") << 0 << none;
        QTest::newRow("file gives its directory")
            << QByteArrayList{"sub/b.txt"} << start << QByteArray("sub") << 0 << none;
        // The raw bytes come back unchanged after Root() and '/', because the directory is kept as
        // bytes and not as text.
        QTest::newRow("a name that is no UTF-8")
            << QByteArrayList{"bad\xff"} << start << QByteArray("bad\xff") << 0 << none;
        // Help is chosen although -v comes first, and the exit code is 0.
        QTest::newRow("help wins over version")
            << QByteArrayList{"-v", "--help"} << help << QByteArray() << 0 << none;
        QTest::newRow("compacted short options")
            << QByteArrayList{"-vh"} << help << QByteArray() << 0 << none;
        QTest::newRow("version") << QByteArrayList{"--version"} << version << QByteArray() << 0
                                 << none;
        // An option that follows the directory still acts, and the directory is then not reported.
        QTest::newRow("options after the directory")
            << QByteArrayList{"sub", "-v"} << version << QByteArray() << 0 << none;
        // After "--", "-v" is a name; the directory of that name exists from initTestCase.
        QTest::newRow("option-like name after --")
            << QByteArrayList{"--", "-v"} << start << QByteArray("-v") << 0 << none;
        // Each of Qt's options that takes a value eats that value, whether it is the next argument
        // or after "=", so "Fusion" is not taken for the directory. Each one reaches Qt as a
        // single-dash option followed by its value as a separate argument.
        QTest::newRow("Qt's options with a value, one dash or two, = or not")
            << QByteArrayList{"-style", "Fusion", "sub", "--platform=offscreen", "-stylesheet=a"}
            << start << QByteArray("sub") << 0
            << QByteArrayList{"-style", "Fusion", "-platform", "offscreen", "-stylesheet", "a"};
        // Flags take no value; "--widgetcount" reaches Qt with one dash.
        QTest::newRow("Qt's flags")
            << QByteArrayList{"-reverse", "--widgetcount"} << start << QByteArray() << 0
            << QByteArrayList{"-reverse", "-widgetcount"};
        // "-title" eats "--help" as its value, so there is no help action and no directory.
        QTest::newRow("a Qt option's value that looks like an option")
            << QByteArrayList{"-title", "--help"} << start << QByteArray() << 0
            << QByteArrayList{"-title", "--help"};
        // After "--", "-reverse" is a path that does not exist, which gives a path error.
        QTest::newRow("Qt's options after -- are names")
            << QByteArrayList{"--", "-reverse"} << fail << QByteArray() << kExitPathError << none;
        // A Qt option that needs a value but ends the line is a usage error; it is not passed on
        // to Qt.
        QTest::newRow("Qt's option without its value")
            << QByteArrayList{"sub", "-style"} << fail << QByteArray() << kExitUsageError << none;
        // Two names give a usage error even though "x" does not exist, so the count is judged here
        // rather than the path.
        QTest::newRow("two directories")
            << QByteArrayList{"sub", "--", "x"} << fail << QByteArray() << kExitUsageError << none;
        // The exit code for an unknown option is written as 2; the next row gives the same code
        // for a value on --listing, which takes none.
        QTest::newRow("unknown long option")
            << QByteArrayList{"--verbose"} << fail << QByteArray() << 2 << none;
        QTest::newRow("a value after a switch")
            << QByteArrayList{"--listing=yes"} << fail << QByteArray() << 2 << none;
        QTest::newRow("missing path")
            << QByteArrayList{"nope"} << fail << QByteArray() << kExitPathError << none;
        // An empty argument is a path that cannot be found, not a missing directory.
        QTest::newRow("empty path")
            << QByteArrayList{""} << fail << QByteArray() << kExitPathError << none;
    }

    // Runs the parser in this process, with "quillon" as the program name and Root() as the
    // caller's directory, so relative names resolve inside the tree without changing the test's
    // own working directory.
    void parse() {
        QFETCH(QByteArrayList, arguments);
        QFETCH(int, action);
        QFETCH(QByteArray, directory);
        QFETCH(int, exitCode);
        QFETCH(QByteArrayList, qtArguments);

        const CommandLine result = ParseCommandLine(QByteArrayList{"quillon"} + arguments, Root());
        QCOMPARE(static_cast<int>(result.action), action);
        QCOMPARE(result.exitCode, exitCode);
        // A null table entry means the result must be null; otherwise it is Root() + '/' + the
        // entry, for example Root() + "/sub".
        QCOMPARE(result.directory, directory.isNull() ? QByteArray() : Root() + '/' + directory);
        QCOMPARE(result.qtArguments, qtArguments);
        // In this table only Start comes without text; help, version and every failure carry a
        // message.
        QCOMPARE(result.message.isEmpty(), result.action == StartAction::Start);
        // Each message is one line.
        QVERIFY(result.message.isEmpty() || result.message.endsWith(u'\n'));
        // Help and version may take several lines; the one-line bound applies only to failures.
        QVERIFY(result.message.count(u'\n') <= 1 || result.action != StartAction::Fail);
    }

    // Where the text and the pages of a listing go; "-" is standard output.
    void listingOutputs_data() {
        // Each row gives the arguments and where the text and the PDF must go, using the coding of
        // the text column for both, with the exact error message, or none for a run that succeeds.
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("text"); // "-" standard output, "" none
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QString>("error");

        // --listing alone writes the text to standard output and makes no PDF.
        QTest::newRow("listing") << QByteArrayList{"--listing"} << QByteArray("-") << QByteArray()
                                 << QString();
        QTest::newRow("listing to a file") << QByteArrayList{"--listing", "--output", "out.txt"}
                                           << QByteArray("out.txt") << QByteArray() << QString();
        QTest::newRow("listing to -") << QByteArrayList{"--listing", "--output", "-"}
                                      << QByteArray("-") << QByteArray() << QString();
        // A PDF on its own writes no text listing at all.
        QTest::newRow("PDF alone")
            << QByteArrayList{"--pdf=a.pdf"} << QByteArray() << QByteArray("a.pdf") << QString();
        QTest::newRow("PDF to -") << QByteArrayList{"--pdf", "-"} << QByteArray() << QByteArray("-")
                                  << QString();
        QTest::newRow("PDF and text to a file")
            << QByteArrayList{"--pdf", "-", "--output", "out.txt"} << QByteArray("out.txt")
            << QByteArray("-") << QString();
        // Both columns are empty because the run fails before any destination is kept.
        QTest::newRow("PDF and listing both to -")
            << QByteArrayList{"--listing", "--pdf", "-"} << QByteArray() << QByteArray()
            << "quillon: the listing and the PDF cannot both go to standard output (see quillon "
               "--help)\n";
        // An empty output name is reported like a missing file, with the empty name quoted.
        QTest::newRow("empty output name")
            << QByteArrayList{"--listing", "--output", ""} << QByteArray() << QByteArray()
            << "quillon: '': No such file or directory\n";
        // The line break inside the option is printed as '?', which keeps the message to one line.
        QTest::newRow("option with a line break")
            << QByteArrayList{"--listing", "--a\nb"} << QByteArray() << QByteArray()
            << "quillon: unknown option '--a?b' (see quillon --help)\n";
        QTest::newRow("output without a listing")
            << QByteArrayList{"--output", "x"} << QByteArray() << QByteArray()
            << "quillon: --output needs --listing or --pdf (see quillon --help)\n";
    }

    void listingOutputs() {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, pdf);
        QFETCH(QString, error);

        const CommandLine result = ParseCommandLine(QByteArrayList{"quillon"} + arguments, Root());
        QCOMPARE(result.message, error);
        // A failing row checks the action and nothing else.
        if (!error.isEmpty()) {
            QCOMPARE(result.action, StartAction::Fail);
            return;
        }
        QCOMPARE(result.action, StartAction::Listing);
        // No directory was given, so the only one listed is the caller's directory.
        QCOMPARE(result.listing.directories, QByteArrayList{Root()});
        // Turns an optional place into the coding of the table: no place gives an empty array,
        // standard output gives "-", anything else gives its path.
        const auto place = [this](const std::optional<OutputPlace>& given) {
            if (!given) {
                return QByteArray();
            }
            return given->IsStandardOutput() ? QByteArray("-") : given->path;
        };
        // Names other than "" and "-" are expected to be resolved against Root(): "out.txt"
        // becomes Root() + "/out.txt".
        const auto expected = [this](const QByteArray& name) {
            return name.isEmpty() || name == "-" ? name : Root() + '/' + name;
        };
        QCOMPARE(place(result.listing.text), expected(text));
        QCOMPARE(place(result.listing.pdf), expected(pdf));
    }

    // Runs the real binary. The rows give whether to run as another user, the exit code, the exact
    // standard error, the start directory relative to the tree (null when the run must fail) and
    // the first entries after the caption.
    void run_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("asOtherUser");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("startDirectory"); // relative to the caller's directory
        QTest::addColumn<QStringList>("firstEntries");

        const QString none;
        // Directories (the parent "..." among them) come before files, each in name order.
        QTest::newRow("no argument starts where called")
            << QStringList{} << false << 0 << none << "." << QStringList{".--help", ".-v", "..."};
        QTest::newRow("relative directory") << QStringList{"sub"} << false << 0 << none << "sub"
                                            << QStringList{"...", ".inner", "b.txt"};
        // An absolute path is given, but the expected start directory is still written relative to
        // the tree, since run() joins it to the tree's path.
        QTest::newRow("absolute directory")
            << QStringList{m_root.filePath(QStringLiteral("sub/inner"))} << false << 0 << none
            << "sub/inner" << QStringList{"..."};
        QTest::newRow("file starts in its directory")
            << QStringList{"sub/b.txt"} << false << 0 << none << "sub"
            << QStringList{"...", ".inner", "b.txt"};
        // The "./" prefix keeps "-v" from being read as an option.
        QTest::newRow("directory named like an option, with a path")
            << QStringList{"./-v"} << false << 0 << none << "-v" << QStringList{"..."};
        QTest::newRow("directory named like an option, after --")
            << QStringList{"--", "--help"} << false << 0 << none << "--help" << QStringList{"..."};
        // Qt's options are taken off the command line and the window still starts in sub.
        QTest::newRow("Qt's own options go to Qt")
            << QStringList{"-style", "Fusion", "sub", "-reverse"} << false << 0 << none << "sub"
            << QStringList{"...", ".inner", "b.txt"};
        // A path that is missing ends with exit code 1, while the usage errors further down end
        // with 2.
        QTest::newRow("missing path")
            << QStringList{"nope"} << false << 1 << "quillon: nope: No such file or directory\n"
            << none << QStringList{};
        // A path that runs through a regular file fails with the system's "Not a directory" text.
        QTest::newRow("missing path below a file")
            << QStringList{"a.txt/x"} << false << 1 << "quillon: a.txt/x: Not a directory\n"
            << none << QStringList{};
        // When the test does not run as root, the test user is the owner, and with no permission
        // bits the user is refused as well.
        QTest::newRow("unreadable directory")
            << QStringList{"locked"} << true << 1 << "quillon: locked: Permission denied\n"
            << none << QStringList{};
        // The message names the absolute path of the directory that cannot be listed, not the file
        // that was given.
        QTest::newRow("file in a directory that cannot be listed")
            << QStringList{"listless/c.txt"} << true << 1
            << "quillon: " + m_root.filePath(QStringLiteral("listless")) + ": Permission denied\n"
            << none << QStringList{};
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << false << 2
            << "quillon: unknown option '--bogus' (see quillon --help)\n"
            << none << QStringList{};
        // The unknown short option is reported even though a valid directory follows it.
        QTest::newRow("unknown short option")
            << QStringList{"-x", "sub"} << false << 2
            << "quillon: unknown option '-x' (see quillon --help)\n"
            << none << QStringList{};
        // The message gives the number of names, 2.
        QTest::newRow("two directories")
            << QStringList{"sub", "--", "-v"} << false << 2
            << "quillon: only one directory can be given, not 2 (see quillon --help)\n"
            << none << QStringList{};
    }

    // Runs the binary from the tree root on the offscreen platform, with QUILLON_REPORT_START set,
    // and reads the caption and the entries from its standard output.
    void run() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, asOtherUser);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        QFETCH(QString, startDirectory);
        QFETCH(QStringList, firstEntries);

        QProcess process;
        process.setWorkingDirectory(m_root.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QUILLON_REPORT_START"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        // The user is switched only when the effective user is root; any other user already meets
        // the permission bits as themselves.
        if (asOtherUser && ::geteuid() == 0) {
            // Root opens every directory; the permission bits speak only to another user.
            if (!OtherUserCanRun()) {
                // Skips the row when setpriv cannot start the binary as nobody here, rather than
                // failing it.
                QSKIP("setpriv cannot run the program as nobody here");
            }
            process.start(QStringLiteral("setpriv"),
                          AsNobody() + QStringList{QLatin1String(QUILLON_BINARY)} + arguments);
        } else {
            process.start(QLatin1String(QUILLON_BINARY), arguments);
        }
        // Gives the run up to 60 seconds; a run that has not finished by then fails the row.
        QVERIFY(process.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());

        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        // A null start directory marks a failing row: standard error must match exactly and
        // standard output must be empty.
        if (startDirectory.isNull()) {
            QCOMPARE(err, error);
            QCOMPARE(out, QString());
            return;
        }
        // The caption uses the canonical path, so the comparison still holds when the temporary
        // directory's path runs through a symbolic link.
        const QStringList lines = out.split(u'\n');
        const QString expected = QDir(m_root.path()).filePath(startDirectory);
        QCOMPARE(lines.first(),
                 QStringLiteral("Quillon 1.55 - ") + QFileInfo(expected).canonicalFilePath());
        // Only as many lines as the row lists are compared after the caption; an empty list checks
        // nothing more.
        QCOMPARE(lines.mid(1, firstEntries.size()), firstEntries);
    }

    // Started in a folder removed meanwhile, the window says nothing and lists the nearest
    // folder above it that is still there, under that folder's caption.
    void startInARemovedFolder() {
        // The shell enters gone, removes it and replaces itself with the binary, so the program
        // starts in a working directory that no longer exists. The paths are passed as $1 and $2,
        // with "sh" as $0, so they never become part of the script text.
        const QString gone = m_root.filePath(QStringLiteral("sub/gone"));
        QVERIFY(QDir().mkpath(gone));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QUILLON_REPORT_START"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("sh"),
                      {QStringLiteral("-c"),
                       QStringLiteral("cd \"$1\" && rmdir \"$1\" && exec \"$2\""),
                       QStringLiteral("sh"), gone, QLatin1String(QUILLON_BINARY)});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        // A message box would have held the program up: it ended by itself, having reported.
        const QStringList lines =
            QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n');
        QCOMPARE(lines.first(),
                 "Quillon 1.55 - " +
                     QFileInfo(m_root.filePath(QStringLiteral("sub"))).canonicalFilePath());
        // gone has been removed already, so sub lists just as in the "relative directory" row.
        QCOMPARE(lines.mid(1, 3), (QStringList{"...", ".inner", "b.txt"}));
    }

    // Help and version answer on a console with no display at all; the window does not.
    void withoutDisplay_data() {
        // The columns hold the start of each stream; an empty start means that stream must be
        // empty.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("outStart");
        QTest::addColumn<QString>("errStart");

        const QString version = QStringLiteral("quillon ") + QLatin1String(kVersion) + u'\n';
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: quillon [OPTION]..."
                                << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "Usage: quillon [OPTION]..."
                            << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << "";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << version << "";
        // Help is answered even with "-platform xcb", which would need a display.
        QTest::newRow("help among Qt's options")
            << QStringList{"-platform", "xcb", "--help", "-style", "Fusion"} << 0
            << "Usage: quillon [OPTION]..."
            << "";
        // The text listing of sub begins with its subdirectory and ends its lines with "\r\n", all
        // without a display.
        QTest::newRow("listing among Qt's options")
            << QStringList{"-style", "Fusion", "--listing", "-reverse", "sub"} << 0 << "inner\r\n"
            << "";
        // The path is checked before the display, so a missing path gives exit code 1 and its own
        // message.
        QTest::newRow("path errors come first") << QStringList{"nope"} << 1 << ""
                                                << "quillon: nope: No such file or directory\n";
        QTest::newRow("window needs a display") << QStringList{"sub"} << 1 << ""
                                                << "quillon: no display found";
    }

    // Removes the platform and both display variables, so no display can be found from this
    // environment.
    void withoutDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, outStart);
        QFETCH(QString, errStart);

        QProcess process;
        process.setWorkingDirectory(m_root.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            environment.remove(QLatin1String(name));
        }
        process.setProcessEnvironment(environment);
        process.start(QLatin1String(QUILLON_BINARY), arguments);
        QVERIFY(process.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());

        QCOMPARE(process.exitCode(), exitCode);
        // Compares the start of each stream, then its emptiness, so a stream that should be empty
        // must have no output at all.
        QCOMPARE(out.left(outStart.size()), outStart);
        QCOMPARE(out.isEmpty(), outStart.isEmpty());
        QCOMPARE(err.left(errStart.size()), errStart);
        QCOMPARE(err.isEmpty(), errStart.isEmpty());
    }

    // The command line speaks as the window does: --lang, then LANGUAGE, then the locale
    // variables; its help and every message on standard error.
    void language_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        const QString germanUnknown =
            QStringLiteral("quillon: unbekannte Option '--bogus' (siehe quillon --help)\n");
        const QString englishUnknown =
            QStringLiteral("quillon: unknown option '--bogus' (see quillon --help)\n");
        const QStringList none;
        QTest::newRow("LANGUAGE") << QStringList{"--bogus"} << QStringList{"LANGUAGE=de"} << ""
                                  << germanUnknown;
        // French has no catalogue, so the next language in the list, German, is used.
        QTest::newRow("LANGUAGE's first with a catalogue")
            << QStringList{"--bogus"} << QStringList{"LANGUAGE=fr:de:en"} << "" << germanUnknown;
        // Only the language in LANG counts; the region and the encoding do not change the text.
        QTest::newRow("LANG") << QStringList{"--bogus"} << QStringList{"LANG=de_AT.UTF-8"} << ""
                              << germanUnknown;
        QTest::newRow("LC_ALL over LANG")
            << QStringList{"--bogus"} << QStringList{"LC_ALL=de_DE.UTF-8", "LANG=en_GB.UTF-8"} << ""
            << germanUnknown;
        QTest::newRow("LC_MESSAGES")
            << QStringList{"--bogus"} << QStringList{"LC_MESSAGES=de_CH.UTF-8"} << ""
            << germanUnknown;
        // --lang comes before the unknown option, so the unknown option is already reported in
        // German.
        QTest::newRow("--lang before the fault")
            << QStringList{"--lang", "de", "--bogus"} << none << "" << germanUnknown;
        QTest::newRow("--lang over LANGUAGE") << QStringList{"--lang=en", "--bogus"}
                                              << QStringList{"LANGUAGE=de"} << "" << englishUnknown;
        QTest::newRow("a wrong value names the ones taken")
            << QStringList{"--listing", "--format", "xml"} << QStringList{"LANGUAGE=de"} << ""
            << "quillon: --format erwartet text, tsv, csv, json oder html, nicht 'xml' (siehe "
               "quillon --help)\n";
        QTest::newRow("a listing option without a listing")
            << QStringList{"--lang", "de", "--size"} << none << ""
            << "quillon: --size setzt --listing oder --pdf voraus (siehe quillon --help)\n";
        QTest::newRow("help") << QStringList{"--help"} << QStringList{"LANGUAGE=de"}
                              << "Aufruf: quillon [OPTION]... [VERZEICHNIS]\n"
                              << "";
        // French has no catalogue, so the help falls back to English.
        QTest::newRow("help in English") << QStringList{"--help"} << QStringList{"LANGUAGE=fr"}
                                         << "Usage: quillon [OPTION]... [DIRECTORY]\n"
                                         << "";
        QTest::newRow("version") << QStringList{"--version", "--lang", "de"} << none
                                 << QStringLiteral("quillon ") + QLatin1String(kVersion) +
                                        QStringLiteral("\nCopyright (C) 2026 ")
                                 << "";
        // The message for a missing display is also given in the chosen language.
        QTest::newRow("no display")
            << QStringList{"sub"} << QStringList{"LANGUAGE=de"} << ""
            << "quillon: keine Anzeige gefunden (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt); "
               "auf einer Arbeitsoberfläche starten oder ohne eine so: xvfb-run -a quillon\n";
    }

    // Removes every language and display variable first, so only the row's settings decide; each
    // entry splits at its first '=', and any later '=' stays in the value. Both streams are read
    // as UTF-8 because the German texts hold non-ASCII letters.
    void language() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(QString, out);
        QFETCH(QString, err);

        QProcess process;
        process.setWorkingDirectory(m_root.path());
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE",
                                 "LC_ALL", "LC_MESSAGES", "LANG"}) {
            variables.remove(QLatin1String(name));
        }
        for (const QString& variable : environment) {
            variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        }
        process.setProcessEnvironment(variables);
        process.start(QLatin1String(QUILLON_BINARY), arguments);
        QVERIFY(process.waitForFinished(60000));
        const QString gotOut = QString::fromUtf8(process.readAllStandardOutput());
        QCOMPARE(gotOut.left(out.size()), out);
        QCOMPARE(gotOut.isEmpty(), out.isEmpty());
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), err);
    }

    // A listing without a window speaks the language too, where it fails after the command
    // line was read: standard output closed.
    void listingSpeaksTheLanguage_data() {
        // Only the start is compared, because the rest of the message is the system's own error
        // description.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("err");
        QTest::newRow("de") << "de"
                            << "quillon: Standardausgabe: ";
        QTest::newRow("en") << "en"
                            << "quillon: standard output: ";
    }
    void listingSpeaksTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, err);
        QProcess process;
        process.setWorkingDirectory(m_root.path());
        // ">&-" closes standard output, so the listing fails when it writes, after the command
        // line has been read. $0 is the binary and $1 the language; exec makes the binary's exit
        // code the shell's.
        process.start(QStringLiteral("sh"),
                      {QStringLiteral("-c"),
                       QStringLiteral("exec \"$0\" --listing --lang \"$1\" sub >&-"),
                       QLatin1String(QUILLON_BINARY), language});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 1);
        const QString got = QString::fromUtf8(process.readAllStandardError());
        // The message must begin with the name for standard output in the chosen language and end
        // after one line.
        QVERIFY2(got.startsWith(err) && got.count(u'\n') == 1, qPrintable(got));
    }

    // Help, version, a wrong command line and a listing of text load no GUI library: no toolkit
    // GUI, no GL, no X or Wayland client. Printed pages and the window do (the control rows).
    void libraries_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("gui");
        QTest::newRow("--version") << QStringList{"--version"} << false;
        QTest::newRow("--help") << QStringList{"--help", "--lang", "de"} << false;
        QTest::newRow("a wrong option") << QStringList{"--bogus"} << false;
        QTest::newRow("a listing")
            << QStringList{"--listing", "--totals", "--size", "sub"} << false;
        QTest::newRow("a listing to a file, recursive, as records")
            << QStringList{"--listing", "-R", "--format", "json", "--output", "out.json", "."}
            << false;
        QTest::newRow("printed pages") << QStringList{"--pdf", "out.pdf", "sub"} << true;
        QTest::newRow("the window") << QStringList{"sub"} << true;
    }

    // LD_DEBUG=libs makes the dynamic loader write a "calling init:" line to standard error for
    // each library it starts; the paths named in those lines are collected.
    void libraries() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, gui);

        QProcess process;
        process.setWorkingDirectory(m_root.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QUILLON_REPORT_START"), QStringLiteral("1"));
        environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
        process.setProcessEnvironment(environment);
        process.start(QLatin1String(QUILLON_BINARY), arguments);
        QVERIFY(process.waitForFinished(60000));
        static const QRegularExpression initialised(QStringLiteral("calling init: (\\S+)"));
        QStringList loaded;
        for (const QRegularExpressionMatch& match :
             initialised.globalMatch(QString::fromLocal8Bit(process.readAllStandardError()))) {
            loaded << match.captured(1);
        }
        // The loader reports what it loads, or the test would prove nothing.
        QVERIFY2(!loaded.filter(QStringLiteral("libQt6Core.so")).isEmpty(),
                 qPrintable(loaded.join(u' ')));
        // The pattern matches the file name after the last '/', so Qt's GUI modules, GL, X and
        // Wayland client libraries are caught whatever their directory or version suffix.
        static const QRegularExpression guiLibrary(
            QStringLiteral("/lib(Qt6(Gui|Widgets|PrintSupport|DBus)|GL|EGL|OpenGL|GLX|X11|xcb|"
                           "wayland-client)[^/]*$"));
        const QStringList guiLoaded = loaded.filter(guiLibrary);
        // A GUI row needs at least one of these libraries loaded; every other row must load none
        // of them.
        QVERIFY2(guiLoaded.isEmpty() != gui, qPrintable(guiLoaded.join(u' ')));
        // Removes the files that the PDF row and the JSON row write into the tree, so later rows
        // and tests do not find them there.
        QFile::remove(QDir(m_root.path()).filePath(QStringLiteral("out.pdf")));
        QFile::remove(QDir(m_root.path()).filePath(QStringLiteral("out.json")));
    }

    // The help in each language: every option, letter, value name and format of the tables in
    // it, each line within an 80-column terminal, and each text translated.
    void help_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("de") << "de";
        QTest::newRow("en") << "en";
    }
    // The scope guard sets English back even when a check leaves the function early, so the other
    // tests are not left in German.
    void help() {
        QFETCH(QString, language);
        QVERIFY(SetInterfaceLanguage(language));
        const auto english = qScopeGuard([] { SetInterfaceLanguage(Language::English); });
        const QString help = HelpText();
        const QStringList lines = help.split(u'\n');
        for (const QString& line : lines) {
            // Every line stays within 79 characters, which leaves the last column of an 80-column
            // terminal free.
            QVERIFY2(line.size() <= 79, qPrintable(line));
        }
        // Each option needs a line made of two spaces and its spelling, then either the end of the
        // line or a space and more text.
        for (const CommandOption& option : CommandOptions()) {
            QVERIFY2(lines.contains(QRegularExpression(
                         QStringLiteral("^  ") + QRegularExpression::escape(SpelledOption(option)) +
                         QStringLiteral("( .*)?"))),
                     option.name);
            QVERIFY(!LoadText(option.helpId).isEmpty());
            // A value name is looked up only for options that take a value.
            if (option.TakesValue()) {
                QVERIFY(!LoadText(option.valueNameId).isEmpty());
            }
        }
        // Each format line holds the word after two spaces, then at least two spaces and its
        // description.
        for (const ListingFormatRow& format : kListingFormats) {
            QVERIFY2(lines.contains(QRegularExpression(QStringLiteral("^  ") +
                                                       QLatin1String(format.word) +
                                                       QStringLiteral(" {2,}\\S.*"))),
                     format.word);
        }
    }

    // German is no copy of English: each help text of the tables reads differently.
    void helpIsTranslated() {
        QStringList ids;
        for (const CommandOption& option : CommandOptions()) {
            ids << QLatin1String(option.helpId);
        }
        for (const ListingFormatRow& format : kListingFormats) {
            ids << QLatin1String(format.purposeId);
        }
        for (const QString& id : ids) {
            // The Latin-1 key is held in a variable so that its constData() stays valid for both
            // lookups.
            const QByteArray key = id.toLatin1();
            // Switches to German and back for each id, so each pair of texts is read under its own
            // language.
            QVERIFY(SetInterfaceLanguage(QStringLiteral("de")));
            const QString german = LoadText(key.constData());
            SetInterfaceLanguage(Language::English);
            const QString english = LoadText(key.constData());
            QVERIFY2(!german.isEmpty() && !english.isEmpty() && german != english, key.constData());
        }
    }

private:
    // The tree's path in the local 8-bit encoding, which is the form in which the parser takes and
    // returns paths.
    QByteArray Root() const { return QFile::encodeName(m_root.path()); }

    // Arguments for setpriv that set the real and effective user to nobody and the group to
    // nogroup. --clear-groups drops the supplementary groups so that none of them grants access;
    // "--" ends setpriv's own options.
    static QStringList AsNobody() {
        return {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                QStringLiteral("--clear-groups"), QStringLiteral("--")};
    }

    // Checks that nobody can start the binary at all, by running --version; if nobody cannot reach
    // the build directory, that check fails.
    static bool OtherUserCanRun() {
        QProcess probe;
        probe.start(QStringLiteral("setpriv"),
                    AsNobody() +
                        QStringList{QLatin1String(QUILLON_BINARY), QStringLiteral("--version")});
        return probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit &&
               probe.exitCode() == 0;
    }

    // Removed when the test object is destroyed; cleanupTestCase first gives the owner back the
    // permissions needed to do so.
    QTemporaryDir m_root;
};

// The test itself runs without a GUI application object; the window is only ever started in child
// processes.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
