// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/launcher.h"
#include "platform/mimeapps.h"
#include "support/tree.h"
#include "support/xdgdesktop.h"

#include <QtTest>

#include <sys/stat.h>

using namespace quillon::platform;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::Tree;
using quillon::testing::XdgDesktop;

namespace {

// PATH is read at each look-up; the test's own is put back afterwards.
class PathGuard {
public:
    // Saves PATH before replacing it; the new value is encoded as a file name, since PATH entries
    // are directories.
    explicit PathGuard(const QString& path) : m_saved(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(path));
    }
    // Puts the saved value back when the guard's scope ends, so later tests see their own PATH.
    ~PathGuard() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};

// Writes the script, then gives read, write and execute to the owner and read and execute to the
// group, nothing to others; false if either step fails. The default script is a bare shebang line.
bool Executable(const Tree& tree, const QString& name, const QByteArray& script = "#!/bin/sh\n") {
    return tree.File(name, script) &&
           QFile::setPermissions(tree / name, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::ExeGroup);
}

} // namespace

class TestLauncher : public QObject {
    Q_OBJECT

private slots:
    // Each row installs executables of the given names in one directory that becomes the whole
    // PATH, and names the program ProgramFor should pick for a kind, or nothing.
    void programForAKind_data() {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        const int paint = int(DocumentProgram::Paint);
        const int editor = int(DocumentProgram::TextEditor);
        const int words = int(DocumentProgram::WordProcessor);
        // gimp comes first in the row, yet kolourpaint wins: the built-in list's order decides.
        QTest::newRow("paint: list order, not install order")
            << QStringList{"gimp", "kolourpaint"} << paint << "kolourpaint";
        // abiword is no text editor, so mousepad is the only candidate for this kind.
        QTest::newRow("editor: a later one")
            << QStringList{"mousepad", "abiword"} << editor << "mousepad";
        QTest::newRow("word processor")
            << QStringList{"abiword", "libreoffice"} << words << "libreoffice";
        // No word processor is present, so the desktop opener found on PATH is returned; gedit,
        // though executable, does not serve this kind.
        QTest::newRow("none: the desktop's opener")
            << QStringList{"xdg-open", "gedit"} << words << "xdg-open";
        // With nothing found the result is the bare name xdg-open, left for the system to search.
        QTest::newRow("nothing at all") << QStringList{} << paint << QString();
    }

    void programForAKind() {
        QFETCH(QStringList, installed);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        Tree bin;
        for (const QString& name : installed) {
            QVERIFY(Executable(bin, name));
        }
        QVERIFY(bin.File("kate")); // not executable: not a candidate
        const PathGuard path(bin.Path());
        const QString program = ProgramFor(DocumentProgram(kind));
        // Found programs come with their path; a missing opener is left to the system's search.
        QCOMPARE(program, expected.isEmpty() ? QString("xdg-open") : bin / expected);
    }

    // Only absolute PATH entries count: ".", an empty entry and a relative directory would
    // start whatever program of that name lies in the directory being browsed. In PATH, "%1"
    // stands for an absolute directory holding gimp and mousepad; the current directory holds
    // kolourpaint, gedit, xdg-open and rel/gedit.
    void programOnlyFromAbsolutePathEntries_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected"); // "%1/name", or empty for the bare "xdg-open"
        const int paint = int(DocumentProgram::Paint);
        const int editor = int(DocumentProgram::TextEditor);
        const int words = int(DocumentProgram::WordProcessor);
        // Were the dot searched, kolourpaint in the current directory would win, since it comes
        // before gimp in the paint list; skipping the dot leaves gimp.
        QTest::newRow("dot first") << ".:%1" << paint << "%1/gimp";
        // With only the dot nothing counts, and the bare opener comes back although the current
        // directory holds both kolourpaint and xdg-open.
        QTest::newRow("dot only") << "." << paint << "";
        QTest::newRow("empty entry first") << ":%1" << paint << "%1/gimp";
        QTest::newRow("empty entry last") << "%1:" << editor << "%1/mousepad";
        // The absolute directory holds no word processor and no xdg-open; the empty entries must
        // not turn up lowriter or xdg-open from the current directory.
        QTest::newRow("empty PATH entry between") << "%1::" << words << "";
        // rel and ./rel both lead to a gedit; as relative entries they are passed over and
        // mousepad is found in the absolute one.
        QTest::newRow("relative directory") << "rel:%1" << editor << "%1/mousepad";
        QTest::newRow("dot-slash directory") << "./rel:%1" << editor << "%1/mousepad";
        QTest::newRow("opener only in dot") << ".:%1" << words << "";
        // %1/../bin names the same directory as %1; it counts as absolute, and the result is the
        // plain %1/gimp with the .. step gone.
        QTest::newRow("absolute with dots") << "%1/../bin:." << paint << "%1/gimp";
    }

    void programOnlyFromAbsolutePathEntries() {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        Tree abs;
        QVERIFY(abs.Dir("bin"));
        QVERIFY(Executable(abs, "bin/gimp") && Executable(abs, "bin/mousepad"));
        Tree browsed;
        QVERIFY(browsed.Dir("rel"));
        // lowriter is planted too, so a word processor would turn up if the current directory were
        // ever searched.
        for (const char* name : {"kolourpaint", "gedit", "xdg-open", "lowriter", "rel/gedit"}) {
            QVERIFY(Executable(browsed, QLatin1String(name)));
        }
        CurrentDirectoryGuard cwd;
        QVERIFY(QDir::setCurrent(browsed.Path()));
        const PathGuard guard(path.arg(abs / "bin"));
        QCOMPARE(ProgramFor(DocumentProgram(kind)),
                 expected.isEmpty() ? QString("xdg-open") : expected.arg(abs / "bin"));
    }

    // Exec lines as desktop entries write them, each as a program, its own arguments and the
    // place of the file ("FILE" in the expected arguments). An empty program: no command.
    void commandFromExec_data() {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("file list code") << "gedit %U"
                                        << "gedit" << QStringList{"FILE"};
        QTest::newRow("own arguments first") << "libreoffice --writer %U"
                                             << "libreoffice" << QStringList{"--writer", "FILE"};
        QTest::newRow("file in the middle")
            << "app --open %f --new-window"
            << "app" << QStringList{"--open", "FILE", "--new-window"};
        // Without any file code the file is appended as the last argument.
        QTest::newRow("no file code: the file last") << "mousepad"
                                                     << "mousepad" << QStringList{"FILE"};
        // Only the first file code takes the file; %F after it yields no argument.
        QTest::newRow("second file code dropped") << "app %f %F"
                                                  << "app" << QStringList{"FILE"};
        // Double quotes keep the blanks inside the program path.
        QTest::newRow("quoted program with blanks") << "\"/opt/My App/app\" %f"
                                                    << "/opt/My App/app" << QStringList{"FILE"};
        QTest::newRow("escapes in quotes") << "app \"a \\\"b\\\" \\$c \\\\\\\\d\" %u"
                                           << "app" << QStringList{"a \"b\" $c \\d", "FILE"};
        // The file's own escapes come first: a blank written \s separates as any blank does.
        QTest::newRow("string escape, then splitting") << "app a\\sb %f"
                                                       << "app" << QStringList{"a", "b", "FILE"};
        // %i becomes two arguments, --icon and the icon, %c the name and %k the entry's path, all
        // taken from the three values passed below; %% is a literal percent.
        QTest::newRow("icon, name, entry and percent")
            << "app %i --title=%c --from %k 100%% %f"
            << "app"
            << QStringList{"--icon", "icon-name", "--title=Made up", "--from", "/x.desktop",
                           "100%",   "FILE"};
        // %d and %m expand to nothing; written together they leave one empty argument rather than
        // none.
        QTest::newRow("deprecated codes dropped") << "app %d%m %f"
                                                  << "app" << QStringList{"", "FILE"};
        // The @@u and @@ markers pass through as ordinary words around the file.
        QTest::newRow("flatpak's file forwarding")
            << "/usr/bin/flatpak run org.example.Editor @@u %U @@"
            << "/usr/bin/flatpak" << QStringList{"run", "org.example.Editor", "@@u", "FILE", "@@"};
        // The last four give no command: an unclosed quote, a file code joined to other text, a
        // file code in the program's place, and an empty line.
        QTest::newRow("unclosed quote") << "app \"%f"
                                        << "" << QStringList{};
        QTest::newRow("file inside an argument") << "app --file=%f"
                                                 << "" << QStringList{};
        QTest::newRow("file code for a program") << "%f app"
                                                 << "" << QStringList{};
        QTest::newRow("empty") << ""
                               << "" << QStringList{};
    }

    void commandFromExec() {
        QFETCH(QString, exec);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        // The values stand for the entry's name, icon and path, as the row with %c, %i and %k
        // shows.
        const auto command = CommandFromExec(exec, {"Made up", "icon-name", "/x.desktop"});
        QCOMPARE(command.has_value(), !program.isEmpty());
        if (command) {
            QCOMPARE(command->program, program);
            // ArgumentsFor puts the given file where the file code stood.
            QCOMPARE(command->ArgumentsFor("FILE"), arguments);
        }
    }

    // The user's default application for a type, looked up in a made-up desktop's
    // mimeapps.list files and desktop entries. Each "path=text" is written under the desktop's
    // folder; "FILE" in the arguments stands for the opened file.
    void defaultApplication_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("desktop"); // XDG_CURRENT_DESKTOP
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("program"); // empty: no default
        QTest::addColumn<QStringList>("arguments");
        const QString text = "text/plain";
        // Every list built here also names other.desktop as an added association, so the rows that
        // expect editor show that the default beats it.
        const auto defaults = [](const QString& type, const QString& ids) {
            return QString("[Added Associations]\n%1=other.desktop;\n\n[Default Applications]\n"
                           "%1=%2\n")
                .arg(type, ids);
        };
        QTest::newRow("the user's default")
            << QStringList{"config/mimeapps.list=" + defaults(text, "editor.desktop;")} << ""
            << text << "editor" << QStringList{"--new-window", "FILE"};
        // Five ids are passed over in turn: an entry that does not exist, one marked Hidden, one
        // run in a terminal, one whose program is not installed and one whose TryExec names a
        // missing program; other.desktop, last and without a closing semicolon, is taken.
        QTest::newRow("missing, hidden, terminal and program-less ones passed over")
            << QStringList{"config/mimeapps.list=" +
                           defaults(text, "gone.desktop;hidden.desktop;terminal.desktop;"
                                          "noprogram.desktop;notryexec.desktop;other.desktop")}
            << "" << text << "other" << QStringList{"FILE"};
        // XDG_CURRENT_DESKTOP may list several names; with X-Made:KDE the list prefixed kde-, in
        // lower case, is read before the plain one.
        QTest::newRow("the desktop's own list first")
            << QStringList{"config/mimeapps.list=" + defaults(text, "editor.desktop"),
                           "config/kde-mimeapps.list=" + defaults(text, "other.desktop")}
            << "X-Made:KDE" << text << "other" << QStringList{"FILE"};
        // The gnome- list belongs to another desktop and is ignored, leaving editor from the plain
        // list.
        QTest::newRow("another desktop's list does not count")
            << QStringList{"config/mimeapps.list=" + defaults(text, "editor.desktop"),
                           "config/gnome-mimeapps.list=" + defaults(text, "other.desktop")}
            << "KDE" << text << "editor" << QStringList{"--new-window", "FILE"};
        // The user's config list is consulted before the one under etc, though written second.
        QTest::newRow("the user's configuration before the system's")
            << QStringList{"etc/mimeapps.list=" + defaults(text, "other.desktop"),
                           "config/mimeapps.list=" + defaults(text, "editor.desktop")}
            << "" << text << "editor" << QStringList{"--new-window", "FILE"};
        QTest::newRow("the system's configuration")
            << QStringList{"etc/mimeapps.list=" + defaults(text, "other.desktop")} << "" << text
            << "other" << QStringList{"FILE"};
        // A mimeapps.list under a data directory's applications folder is read as well.
        QTest::newRow("a data directory's list")
            << QStringList{"share/applications/mimeapps.list=" + defaults(text, "other.desktop")}
            << "" << text << "other" << QStringList{"FILE"};
        // The id vendor-editor.desktop names vendor/editor.desktop: an entry in a sub-folder takes
        // the folder name and a dash as its prefix.
        QTest::newRow("an entry in a sub-folder")
            << QStringList{"config/mimeapps.list=" + defaults(text, "vendor-editor.desktop")} << ""
            << text << "editor" << QStringList{"--vendor", "FILE"};
        // The user's Hidden copy of shadowed.desktop hides the system's usable one, so no default
        // results even though the system entry would run.
        QTest::newRow("the user's hidden copy hides the system's entry")
            << QStringList{"config/mimeapps.list=" + defaults(text, "shadowed.desktop")} << ""
            << text << "" << QStringList{};
        // The older defaults.list is still read.
        QTest::newRow("the old defaults list")
            << QStringList{"share/applications/defaults.list=" + defaults(text, "other.desktop")}
            << "" << text << "other" << QStringList{"FILE"};
        // With no default anywhere, an application listing the type in mimeinfo.cache is taken;
        // paint's Exec has no file code, so the file is appended.
        QTest::newRow("what an application claims, where no default is set")
            << QStringList{"share/applications/mimeinfo.cache=[MIME "
                           "Cache]\nimage/bmp=paint.desktop;\n"}
            << ""
            << "image/bmp"
            << "paint" << QStringList{"FILE"};
        // A default for another type gives nothing for text/plain.
        QTest::newRow("another type's default")
            << QStringList{"config/mimeapps.list=" + defaults("image/bmp", "paint.desktop")} << ""
            << text << "" << QStringList{};
        QTest::newRow("nothing set") << QStringList{} << "" << text << "" << QStringList{};
    }

    void defaultApplication() {
        QFETCH(QStringList, files);
        QFETCH(QString, desktop);
        QFETCH(QString, type);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        // Only editor, other and paint get programs under bin, so the noprogram entry, which runs
        // missing, and TryExec=missing both point at nothing installed.
        XdgDesktop xdg;
        for (const char* name : {"editor", "other", "paint"}) {
            QVERIFY(xdg.Program(name));
        }
        QVERIFY(xdg.Application("home/applications/editor.desktop", "editor --new-window %U"));
        QVERIFY(xdg.Application("share/applications/other.desktop", "other %f"));
        QVERIFY(xdg.Application("share/applications/paint.desktop", "paint"));
        QVERIFY(xdg.Application("share/applications/hidden.desktop", "editor %f", "Hidden=true\n"));
        QVERIFY(
            xdg.Application("share/applications/terminal.desktop", "editor %f", "Terminal=true\n"));
        QVERIFY(xdg.Application("share/applications/noprogram.desktop", "missing %f"));
        QVERIFY(xdg.Application("share/applications/notryexec.desktop", "editor %f",
                                "TryExec=missing\n"));
        QVERIFY(xdg.Application("home/applications/vendor/editor.desktop", "editor --vendor %f"));
        QVERIFY(
            xdg.Application("home/applications/shadowed.desktop", "editor %f", "Hidden=true\n"));
        QVERIFY(xdg.Application("share/applications/shadowed.desktop", "other %f"));
        for (const QString& file : files) {
            // Splits each entry at its first '=': section from 1 onward keeps the later '=' signs
            // the list contents hold.
            QVERIFY(xdg.Write(file.section(u'=', 0, 0), file.section(u'=', 1)));
        }
        xdg.Set("XDG_CURRENT_DESKTOP", desktop);

        const auto command = DefaultCommandFor(type);
        QCOMPARE(command.has_value(), !program.isEmpty());
        if (command) {
            // The bare program name in the Exec line comes back as its path under the fixture's
            // bin.
            QCOMPARE(command->program, xdg / ("bin/" + program));
            QCOMPARE(command->ArgumentsFor("FILE"), arguments);
        }
    }

    // A kind of document opens with the user's default for its type; the fixed list serves
    // only where none is set.
    void commandForAKind_data() {
        // Each row names the single type given mine as its default, and the program expected;
        // without a default the fixed list decides.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("defaultFor"); // the type that has a default, if any
        QTest::addColumn<QString>("program");
        const int paint = int(DocumentProgram::Paint);
        const int editor = int(DocumentProgram::TextEditor);
        const int words = int(DocumentProgram::WordProcessor);
        QTest::newRow("text: the default") << editor << "text/plain"
                                           << "mine";
        QTest::newRow("text: no default") << editor << ""
                                          << "gedit";
        QTest::newRow("picture: the default") << paint << "image/bmp"
                                              << "mine";
        // Pictures look up image/bmp, so a default for text/plain leaves the fixed list's gimp.
        QTest::newRow("picture: a text default does not count") << paint << "text/plain"
                                                                << "gimp";
        // Documents look up application/msword.
        QTest::newRow("document: the default") << words << "application/msword"
                                               << "mine";
        QTest::newRow("document: no default") << words << ""
                                              << "abiword";
    }

    void commandForAKind() {
        QFETCH(int, kind);
        QFETCH(QString, defaultFor);
        QFETCH(QString, program);
        XdgDesktop xdg;
        for (const char* name : {"mine", "gedit", "gimp", "abiword"}) {
            QVERIFY(xdg.Program(name));
        }
        // mine.desktop exists in every row; only the mimeapps.list line makes it the default.
        QVERIFY(xdg.Application("home/applications/mine.desktop", "mine %U"));
        if (!defaultFor.isEmpty()) {
            QVERIFY(xdg.Write("config/mimeapps.list",
                              "[Default Applications]\n" + defaultFor + "=mine.desktop\n"));
        }
        const OpeningCommand command = CommandFor(DocumentProgram(kind));
        QCOMPARE(command.program, xdg / ("bin/" + program));
        // Both mine's %U and the fixed list's programs end up with the file as the sole argument.
        QCOMPARE(command.ArgumentsFor("FILE"), QStringList{"FILE"});
    }

    void findProgram_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // "%1" is the absolute directory
        QTest::newRow("on an absolute entry") << "tool"
                                              << "%1/tool";
        // A name found only through the dot, empty or rel entries is not found at all.
        QTest::newRow("only in the current directory") << "planted"
                                                       << "";
        // An absolute path to an executable comes back unchanged.
        QTest::newRow("absolute path") << "%1/tool"
                                       << "%1/tool";
        // Names with a slash that do not start with one are refused rather than resolved against
        // the current directory.
        QTest::newRow("relative path") << "./planted"
                                       << "";
        QTest::newRow("relative path with a directory") << "rel/planted"
                                                        << "";
        // A file without execute permission and a directory are both refused.
        QTest::newRow("not executable") << "plain"
                                        << "";
        QTest::newRow("a directory") << "sub"
                                     << "";
        // An empty name finds nothing.
        QTest::newRow("empty") << ""
                               << "";
    }

    void findProgram() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        Tree abs;
        QVERIFY(Executable(abs, "tool") && abs.File("plain") && abs.Dir("sub"));
        Tree browsed;
        QVERIFY(browsed.Dir("rel"));
        QVERIFY(Executable(browsed, "planted") && Executable(browsed, "rel/planted"));
        CurrentDirectoryGuard cwd;
        QVERIFY(QDir::setCurrent(browsed.Path()));
        // A dot, an empty entry and rel come ahead of the absolute directory, so every relative
        // kind of entry gets the first chance to match.
        const PathGuard guard(".::rel:" + abs.Path());
        // arg puts the absolute directory into both the name and the expectation; rows without %1
        // are left as they are.
        QCOMPARE(FindProgram(name.arg(abs.Path())), expected.arg(abs.Path()));
    }

    // The real launcher looks up a bare name as ProgramFor does: a program of that name in the
    // working or current directory is not started.
    void realLauncherSkipsRelativePathEntries_data() {
        QTest::addColumn<bool>("onAbsoluteEntry");
        QTest::newRow("only in the browsed directory") << false;
        QTest::newRow("also on an absolute entry") << true;
    }

    void realLauncherSkipsRelativePathEntries() {
        QFETCH(bool, onAbsoluteEntry);
        Tree browsed;
        // The child's PATH has no system directories: a shell built-in leaves the mark.
        const QByteArray marker = "#!/bin/sh\n: > \"$0.ran\"\n";
        // $0 is the path the script was started by, so the mark lands beside whichever copy ran.
        QVERIFY(Executable(browsed, "xdg-open", marker));
        Tree abs;
        if (onAbsoluteEntry) {
            QVERIFY(Executable(abs, "xdg-open", marker));
        }
        CurrentDirectoryGuard cwd;
        QVERIFY(QDir::setCurrent(browsed.Path()));
        // Only the second tree is an absolute entry; the dot and the empty entry both mean the
        // browsed directory.
        const PathGuard guard(".::" + abs.Path());
        // Start reports whether a program was started: true only in the row where the absolute
        // copy exists.
        QCOMPARE(CurrentLauncher().Start({"xdg-open", {"x"}, browsed.Path()}), onAbsoluteEntry);
        if (onAbsoluteEntry) {
            // The child runs on its own, so the mark is waited for.
            QTRY_VERIFY(QFile::exists(abs / "xdg-open.ran"));
        } else {
            // Nothing should run; a short wait gives a wrongly started copy time to leave its mark
            // before the check below.
            QTest::qWait(300);
        }
        // In neither row may the browsed directory's copy have run.
        QVERIFY(!QFile::exists(browsed / "xdg-open.ran"));
    }

    // The path reaches the program as one argument, blanks and shell characters included, and
    // no shell ever sees it.
    void realLauncherStartsWithoutAShell() {
        Tree tree;
        // The script writes its argument count, first argument and working directory to args.out
        // in that working directory.
        QVERIFY(Executable(tree, "show-args",
                           "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" \"$PWD\" > args.out\n"));
        // Blanks, a semicolon, a command substitution and quotes: passed through a shell they
        // would split the path or create the injected files.
        const QString argument = tree / "a b; touch injected $(touch injected2) 'q'.txt";
        QVERIFY(CurrentLauncher().Start({tree / "show-args", {argument}, tree.Path()}));
        const auto lines = [&] {
            QFile out(tree / "args.out");
            return out.open(QIODevice::ReadOnly)
                       ? QString::fromUtf8(out.readAll()).split('\n', Qt::SkipEmptyParts)
                       : QStringList();
        };
        // A count of 1 with the argument unchanged shows the path arrived as one word; the third
        // line confirms the working directory.
        QTRY_COMPARE(lines(), (QStringList{"1", argument, tree.Path()}));
        QVERIFY(!QFile::exists(tree / "injected") && !QFile::exists(tree / "injected2"));
    }

    // A path whose bytes are no text reaches the program byte for byte, and so does a working
    // directory of that kind.
    void realLauncherPassesBytesUnchanged() {
        Tree tree;
        // The script runs inside the byte-named directory, so ../args.out lands in the tree
        // itself.
        QVERIFY(Executable(tree, "show-args",
                           "#!/bin/sh\nprintf '%s\\n' \"$1\" \"$PWD\" > ../args.out\n"));
        // \xff\xfe make the directory name invalid UTF-8, and \xe4 does the same for the file
        // name.
        const QByteArray directory = QFile::encodeName(tree.Path()) + "/dir\xff\xfe";
        QVERIFY(::mkdir(directory.constData(), 0755) == 0);
        const QByteArray argument = directory + "/bad\xe4name.txt";
        // Besides the decoded text, the request carries the raw bytes of the argument and of the
        // working directory, which are what the child is expected to see.
        StartRequest request{tree / "show-args",
                             {QFile::decodeName(argument)},
                             QFile::decodeName(directory),
                             {argument},
                             directory};
        QVERIFY(CurrentLauncher().Start(request));
        const auto written = [&] {
            QFile out(tree / "args.out");
            return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
        };
        // The comparison is on bytes, so any round trip through text would show as a mismatch.
        QTRY_COMPARE(written(), argument + '\n' + directory + '\n');
    }

    // A program that does not exist makes Start return false; an exception escaping it would fail
    // the test.
    void missingProgramIsReportedNotThrown() {
        Tree tree;
        QVERIFY(!CurrentLauncher().Start({tree / "absent", {"x"}, tree.Path()}));
    }
};

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
