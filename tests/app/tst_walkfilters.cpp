// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The walk's filters of the listing without a window: depth, excluded names and folders alone,
// in the records and in the text, with the totals counting what is listed.

#include "support/runprogram.h"
#include "support/tree.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using quillon::testing::Outcome;
using quillon::testing::Tree;

namespace {

// Runs the program under test, whose path is fixed at build time, with the given arguments and
// hands back its exit code and its standard output and error.
Outcome Quillon(const QStringList& arguments) {
    return quillon::testing::RunProgram(QLatin1String(QUILLON_BINARY), arguments);
}

} // namespace

// Every test lists the one tree built in initTestCase. The data rows state which of its paths each
// set of filter options must leave.
class TestWalkFilters : public QObject {
    Q_OBJECT

private slots:
    // Four entries sit at the top: two folders and two files. Files then go down to D1/D2/D3. The
    // rows below expect D1 and D1/D2 to exist once D1/D2/D3 is made.
    void initTestCase() {
        QVERIFY(m_tree.IsValid());
        QVERIFY(m_tree.Dir("D1/D2/D3"));
        QVERIFY(m_tree.Dir("build"));
        for (const char* file : {"a.txt", "keep.log", "D1/b.txt", "D1/skip.o", "D1/D2/c.txt",
                                 "D1/D2/D3/d.txt", "build/inside.txt"}) {
            // Each file holds 10 bytes, so the size in any total must be the number of files
            // listed times 10.
            QVERIFY(m_tree.File(QLatin1String(file), QByteArray(10, 'x')));
        }
    }

    // Every entry listed, by its path below the top, and the grand total's counts.
    void recordsListWhatTheFiltersLeave_data() {
        // The options are added after the fixed JSON-and-totals arguments. The listed paths are
        // relative to the tree's top.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("listed");
        // Depth 0 lists only the top's children, and each further depth adds the next of these
        // levels.
        const QStringList top{"D1", "build", "a.txt", "keep.log"};
        const QStringList level1{"D1/D2", "D1/b.txt", "D1/skip.o", "build/inside.txt"};
        const QStringList level2{"D1/D2/D3", "D1/D2/c.txt"};
        const QStringList level3{"D1/D2/D3/d.txt"};
        // The depth is given both as a separate argument and in the "=1" form, so both spellings
        // are covered.
        QTest::newRow("depth 0") << QStringList{"-R", "--max-depth", "0"} << top;
        QTest::newRow("depth 1") << QStringList{"-R", "--max-depth=1"} << top + level1;
        QTest::newRow("depth 2") << QStringList{"-R", "--max-depth", "2"} << top + level1 + level2;
        QTest::newRow("no limit") << QStringList{"-R"} << top + level1 + level2 + level3;
        QStringList noObjects = top + level1 + level2 + level3;
        noObjects.removeAll("D1/skip.o");
        QTest::newRow("excluded file") << QStringList{"-R", "--exclude", "*.o"} << noObjects;
        // Excluding "build" matches the folder itself, so build/inside.txt must be missing too:
        // the walk does not go into an excluded folder.
        QTest::newRow("excluded folder not entered")
            << QStringList{"-R", "--exclude", "build"}
            << QStringList{"D1", "a.txt", "keep.log", "D1/D2", "D1/b.txt", "D1/skip.o"} + level2 +
                   level3;
        // At the top, D1 goes by "D?" and a.txt by "*.txt". The folder build stays, but its only
        // file, inside.txt, goes by "*.txt", which leaves build and keep.log.
        QTest::newRow("patterns together")
            << QStringList{"-R", "--exclude", "D?", "--exclude", "*.txt"}
            << QStringList{"build", "keep.log"};
        // Without -R only the top's four entries are candidates, and "a.*" removes a.txt from
        // them.
        QTest::newRow("not recursive")
            << QStringList{"--exclude", "a.*"} << QStringList{"D1", "build", "keep.log"};
        QTest::newRow("dirs only")
            << QStringList{"-R", "--dirs-only"} << QStringList{"D1", "build", "D1/D2", "D1/D2/D3"};
        // D1/D2/D3 lies at level 2, so depth 1 drops it and leaves the three folders above it.
        QTest::newRow("dirs only, depth 1") << QStringList{"-R", "--dirs-only", "--max-depth", "1"}
                                            << QStringList{"D1", "build", "D1/D2"};
    }
    void recordsListWhatTheFiltersLeave() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, listed);
        // The tree's path comes last, after the row's options.
        const Outcome run = Quillon(QStringList{"--listing", "--format", "json", "--totals"} +
                                    options + QStringList{m_tree.Path()});
        QCOMPARE(run.exitCode, 0);
        QStringList paths;
        QJsonObject total;
        qint64 files = 0;
        qint64 directories = 0;
        // Each non-empty line of output is one JSON object, and its "kind" decides how it is
        // counted.
        for (const QByteArray& line : run.out.split('\n')) {
            if (line.isEmpty()) {
                continue;
            }
            const QJsonObject record = QJsonDocument::fromJson(line).object();
            const QString kind = record.value("kind").toString();
            // With -R, per-directory "total" records may come as well, and only the "grand-total"
            // is checked. Without -R, the single "total" is the one checked. Any other kind is a
            // listed entry.
            if (kind == "grand-total" || (kind == "total" && !options.contains("-R"))) {
                total = record;
            } else if (kind != "total") {
                // The tree path and the separator after it are cut off, so "<top>/D1/b.txt"
                // becomes "D1/b.txt".
                paths << record.value("path").toString().mid(m_tree.Path().size() + 1);
                (kind == "directory" ? directories : files) += 1;
            }
        }
        // Sorting both lists makes the comparison independent of the walk's order.
        paths.sort();
        listed.sort();
        QCOMPARE(paths, listed);
        // The totals count what is listed, and no more.
        QCOMPARE(total.value("directories").toInteger(), directories);
        QCOMPARE(total.value("files").toInteger(), files);
        // With "*.o" excluded, 6 of the 7 files are listed, so the size must be 60. Directories
        // add nothing to it.
        QCOMPARE(total.value("size").toInteger(), files * 10);
    }

    // The text listing leaves out the same, totals included.
    void textLeavesOutTheSame_data() {
        // Each present string must occur somewhere in the text output, and no absent string may
        // occur.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // Directories D1, D2 and D3 plus six files remain: a.txt, keep.log, b.txt, skip.o, c.txt
        // and d.txt. That gives 3 directories, 6 files and 60 bytes. The rows expect folder names
        // to end a line ("\r\n") and file names to be followed by a tab.
        QTest::newRow("excluded folder")
            << QStringList{"-R", "--files-only", "--exclude", "build", "--totals"}
            << QStringList{"D1\r\n", "skip.o\t", "d.txt\t",
                           "Grand total: 3 directories, 6 files, 60 bytes"}
            << QStringList{"build", "inside.txt"};
        // D3 must still appear even though its only file, d.txt, is excluded.
        QTest::newRow("excluded files")
            << QStringList{"-R", "--files-only", "--exclude", "*.txt"}
            << QStringList{"keep.log\t", "skip.o\t", "D3\r\n"} << QStringList{".txt"};
        // No tab may appear at all, since no file lines are expected. D3 lies beyond depth 1.
        QTest::newRow("dirs only, depth 1")
            << QStringList{"-R", "--dirs-only", "--max-depth", "1", "--totals"}
            << QStringList{"D1\r\n", "build\r\n", "D2\r\n", "Grand total: 3 directories, 0 files"}
            << QStringList{"\t", "D3"};
    }
    void textLeavesOutTheSame() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const Outcome run =
            Quillon(QStringList{"--listing"} + options + QStringList{m_tree.Path()});
        QCOMPARE(run.exitCode, 0);
        const QString text = QString::fromUtf8(run.out);
        for (const QString& part : present) {
            QVERIFY2(text.contains(part), qPrintable(part + " missing in:\n" + text));
        }
        for (const QString& part : absent) {
            QVERIFY2(!text.contains(part), qPrintable(part + " found in:\n" + text));
        }
    }

    // A pattern is matched against the name as the file system has it, for the lines as for
    // the walk, also where the line shows the name otherwise (a control character as "?"): a
    // directory the walk does not enter is not listed either.
    void textExcludesByTheNameAsItIs_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("text") << QStringLiteral("text");
        QTest::newRow("json") << QStringLiteral("json");
    }
    void textExcludesByTheNameAsItIs() {
        QFETCH(QString, format);
        Tree tree;
        QVERIFY(tree.IsValid());
        // The literal is split because a hex escape takes every following hex digit, so "\x01dir"
        // would read "\x01d" as one escape.
        const QString odd = QStringLiteral("ctl\x01"
                                           "dir");
        QVERIFY(tree.Dir(odd));
        QVERIFY(tree.File(odd + QStringLiteral("/deep.txt")));
        QVERIFY(tree.File(QStringLiteral("kept.txt")));
        // The pattern carries the raw control byte, so it can match only the name as stored on
        // disk, not the "?" form a line shows.
        const Outcome run = Quillon({"--listing", "--format", format, "-R", "--exclude",
                                     QStringLiteral("ctl\x01*"), tree.Path()});
        QCOMPARE(run.exitCode, 0);
        const QString text = QString::fromUtf8(run.out);
        QVERIFY2(text.contains(QStringLiteral("kept.txt")), qPrintable(text));
        // "ctl" must be absent everywhere, in the folder's own line and in any path through it.
        QVERIFY2(!text.contains(QStringLiteral("ctl")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("deep.txt")), qPrintable(text));
    }

    // Each row gives options that must be refused and a piece of the expected error message.
    void wrongFiltersAreRefused_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("depth without recursion")
            << QStringList{"--max-depth", "1"} << "--max-depth needs --recursive";
        QTest::newRow("negative depth")
            << QStringList{"-R", "--max-depth", "-1"} << "--max-depth takes a number";
        QTest::newRow("no number")
            << QStringList{"-R", "--max-depth", "two"} << "--max-depth takes a number";
        QTest::newRow("filter without a listing")
            << QStringList{"--dirs-only"} << "--dirs-only needs --listing";
    }
    void wrongFiltersAreRefused() {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        QStringList arguments = options;
        // Every row except the --dirs-only one gets --listing, so each row fails only for the
        // reason it names.
        if (!options.contains("--dirs-only")) {
            arguments.prepend("--listing");
        }
        const Outcome run = Quillon(arguments + QStringList{m_tree.Path()});
        // A refusal exits with 2 and writes nothing to standard output.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
        QVERIFY(run.out.isEmpty());
    }

private:
    // The tree is shared by all the tests of this class.
    Tree m_tree;
};

// The tests run with a QCoreApplication and no widgets.
QTEST_GUILESS_MAIN(TestWalkFilters)
#include "tst_walkfilters.moc"
