#include "support/tree.h"
#include "platform/launcher.h"

#include <QtTest>

using namespace quillon::platform;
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

    void missingProgramIsReportedNotThrown() {
        Tree tree;
        QVERIFY(!CurrentLauncher().Start({tree / "absent", {"x"}, tree.Path()}));
    }
};

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
