#include "platform/launcher.h"
#include "support/tree.h"

#include <QtTest>

#include <sys/stat.h>

using namespace quillon::platform;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::Tree;

namespace {

// PATH is read at each look-up; the test's own is put back afterwards.
class PathGuard {
public:
    explicit PathGuard(const QString& path) : m_saved(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(path));
    }
    ~PathGuard() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};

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
    void programForAKind_data() {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        const int paint = int(DocumentProgram::Paint);
        const int editor = int(DocumentProgram::TextEditor);
        const int words = int(DocumentProgram::WordProcessor);
        QTest::newRow("paint: list order, not install order")
            << QStringList{"gimp", "kolourpaint"} << paint << "kolourpaint";
        QTest::newRow("editor: a later one")
            << QStringList{"mousepad", "abiword"} << editor << "mousepad";
        QTest::newRow("word processor")
            << QStringList{"abiword", "libreoffice"} << words << "libreoffice";
        QTest::newRow("none: the desktop's opener")
            << QStringList{"xdg-open", "gedit"} << words << "xdg-open";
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
        QTest::newRow("dot first") << ".:%1" << paint << "%1/gimp";
        QTest::newRow("dot only") << "." << paint << "";
        QTest::newRow("empty entry first") << ":%1" << paint << "%1/gimp";
        QTest::newRow("empty entry last") << "%1:" << editor << "%1/mousepad";
        QTest::newRow("empty PATH entry between") << "%1::" << words << "";
        QTest::newRow("relative directory") << "rel:%1" << editor << "%1/mousepad";
        QTest::newRow("dot-slash directory") << "./rel:%1" << editor << "%1/mousepad";
        QTest::newRow("opener only in dot") << ".:%1" << words << "";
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
        for (const char* name : {"kolourpaint", "gedit", "xdg-open", "lowriter", "rel/gedit"}) {
            QVERIFY(Executable(browsed, QLatin1String(name)));
        }
        CurrentDirectoryGuard cwd;
        QVERIFY(QDir::setCurrent(browsed.Path()));
        const PathGuard guard(path.arg(abs / "bin"));
        QCOMPARE(ProgramFor(DocumentProgram(kind)),
                 expected.isEmpty() ? QString("xdg-open") : expected.arg(abs / "bin"));
    }

    void findProgram_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // "%1" is the absolute directory
        QTest::newRow("on an absolute entry") << "tool"
                                              << "%1/tool";
        QTest::newRow("only in the current directory") << "planted"
                                                       << "";
        QTest::newRow("absolute path") << "%1/tool"
                                       << "%1/tool";
        QTest::newRow("relative path") << "./planted"
                                       << "";
        QTest::newRow("relative path with a directory") << "rel/planted"
                                                        << "";
        QTest::newRow("not executable") << "plain"
                                        << "";
        QTest::newRow("a directory") << "sub"
                                     << "";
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
        const PathGuard guard(".::rel:" + abs.Path());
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
        QVERIFY(Executable(browsed, "xdg-open", marker));
        Tree abs;
        if (onAbsoluteEntry) {
            QVERIFY(Executable(abs, "xdg-open", marker));
        }
        CurrentDirectoryGuard cwd;
        QVERIFY(QDir::setCurrent(browsed.Path()));
        const PathGuard guard(".::" + abs.Path());
        QCOMPARE(CurrentLauncher().Start({"xdg-open", {"x"}, browsed.Path()}), onAbsoluteEntry);
        if (onAbsoluteEntry) {
            QTRY_VERIFY(QFile::exists(abs / "xdg-open.ran"));
        } else {
            QTest::qWait(300);
        }
        QVERIFY(!QFile::exists(browsed / "xdg-open.ran"));
    }

    // The path reaches the program as one argument, blanks and shell characters included, and
    // no shell ever sees it.
    void realLauncherStartsWithoutAShell() {
        Tree tree;
        QVERIFY(Executable(tree, "show-args",
                           "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" \"$PWD\" > args.out\n"));
        const QString argument = tree / "a b; touch injected $(touch injected2) 'q'.txt";
        QVERIFY(CurrentLauncher().Start({tree / "show-args", {argument}, tree.Path()}));
        const auto lines = [&] {
            QFile out(tree / "args.out");
            return out.open(QIODevice::ReadOnly)
                       ? QString::fromUtf8(out.readAll()).split('\n', Qt::SkipEmptyParts)
                       : QStringList();
        };
        QTRY_COMPARE(lines(), (QStringList{"1", argument, tree.Path()}));
        QVERIFY(!QFile::exists(tree / "injected") && !QFile::exists(tree / "injected2"));
    }

    // A path whose bytes are no text reaches the program byte for byte, and so does a working
    // directory of that kind.
    void realLauncherPassesBytesUnchanged() {
        Tree tree;
        QVERIFY(Executable(tree, "show-args",
                           "#!/bin/sh\nprintf '%s\\n' \"$1\" \"$PWD\" > ../args.out\n"));
        const QByteArray directory = QFile::encodeName(tree.Path()) + "/dir\xff\xfe";
        QVERIFY(::mkdir(directory.constData(), 0755) == 0);
        const QByteArray argument = directory + "/bad\xe4name.txt";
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
        QTRY_COMPARE(written(), argument + '\n' + directory + '\n');
    }

    void missingProgramIsReportedNotThrown() {
        Tree tree;
        QVERIFY(!CurrentLauncher().Start({tree / "absent", {"x"}, tree.Path()}));
    }
};

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
