// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The listing without a window, recursive: each directory below one more run, exactly as the
// runs of those directories named one by one look.

#include "support/runprogram.h"
#include "support/tree.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using quillon::testing::Tree;

namespace {

using quillon::testing::Outcome;

// The shell lines find the program under test as $Q.
Outcome Run(const QString& program, const QStringList& arguments) {
    return quillon::testing::RunProgram(program, arguments,
                                        {{QStringLiteral("Q"), QLatin1String(QUILLON_BINARY)}});
}

Outcome Quillon(const QStringList& arguments) {
    return Run(QLatin1String(QUILLON_BINARY), arguments);
}

Outcome Shell(const QString& line) {
    return Run(QStringLiteral("sh"), {"-c", line});
}

QString Quoted(const QString& path) {
    return u'\'' + QString(path).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// A chain of directories depth deep below root, each named by name: the paths get longer than
// the system takes in one call, so the chain is made a step at a time.
bool MakeChain(const QString& root, const QByteArray& name, int depth) {
    int fd = open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; fd >= 0 && level < depth; ++level) {
        const int next = mkdirat(fd, name.constData(), 0755) == 0
                             ? openat(fd, name.constData(), O_RDONLY | O_DIRECTORY)
                             : -1;
        close(fd);
        fd = next;
    }
    if (fd < 0) {
        return false;
    }
    close(fd);
    return true;
}

// The figures of one totals line or record: directories, files, size, links, other, unexamined.
using Figures = std::array<qint64, 6>;

Figures Sum(const QList<Figures>& all) {
    Figures sum{};
    for (const Figures& one : all) {
        for (std::size_t i = 0; i < sum.size(); ++i) {
            sum[i] += one[i];
        }
    }
    return sum;
}

// As a failed comparison shows them: "1 3 3210 2 1 0; 0 1 5 0 0 0".
QString Shown(const QList<Figures>& all) {
    QStringList shown;
    for (const Figures& one : all) {
        QStringList numbers;
        for (const qint64 number : one) {
            numbers << QString::number(number);
        }
        shown << numbers.join(u' ');
    }
    return shown.join(QStringLiteral("; "));
}

// What a listing says: each run's totals, the grand total (all -1 where there is none), and,
// for the records, each run's entries summed up by their kinds as a script would.
struct Said {
    QList<Figures> runs;
    Figures grand{-1, -1, -1, -1, -1, -1};
    QList<Figures> entries;
};

Said ReadText(const QByteArray& out) {
    static const QRegularExpression line(
        QStringLiteral("^(Grand total|Total): (\\d+) director(?:y|ies), (\\d+) files?, (\\d+) "
                       "bytes? \\([^)]*\\), (\\d+) links?, (\\d+) other entr(?:y|ies)"
                       "(?:, (\\d+) entr(?:y|ies) not examined \\(in none of these counts\\))?\r$"),
        QRegularExpression::MultilineOption);
    Said said;
    for (auto match = line.globalMatch(QString::fromUtf8(out)); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        Figures figures{};
        for (int i = 0; i < 6; ++i) {
            figures[std::size_t(i)] = found.captured(i + 2).toLongLong();
        }
        (found.captured(1) == u"Total" ? said.runs.append(figures) : void(said.grand = figures));
    }
    return said;
}

Said ReadRecords(const QString& format, const QByteArray& out) {
    QList<QVariantMap> records;
    if (format == "json") {
        for (const QByteArray& line : out.split('\n')) {
            if (!line.isEmpty()) {
                records.append(QJsonDocument::fromJson(line).object().toVariantMap());
            }
        }
    } else {
        // The fixture's names and paths hold no separator, quote or line break.
        const char separator = format == "csv" ? ',' : '\t';
        QList<QByteArray> lines = out.split('\n');
        for (QByteArray& line : lines) {
            if (line.endsWith('\r')) {
                line.chop(1);
            }
        }
        const QList<QByteArray> keys = lines.takeFirst().split(separator);
        for (const QByteArray& line : lines) {
            if (line.isEmpty()) {
                continue;
            }
            const QList<QByteArray> fields = line.split(separator);
            QVariantMap record;
            for (qsizetype i = 0; i < keys.size() && i < fields.size(); ++i) {
                record.insert(QString::fromUtf8(keys[i]), QString::fromUtf8(fields[i]));
            }
            records.append(record);
        }
    }
    Said said;
    Figures entries{};
    const QStringList fields{"directories", "files", "size", "links", "other", "unexamined"};
    for (const QVariantMap& record : records) {
        const QString kind = record.value("kind").toString();
        if (kind == "total" || kind == "grand-total") {
            Figures figures{};
            for (int i = 0; i < 6; ++i) {
                figures[std::size_t(i)] = record.value(fields[i]).toLongLong();
            }
            if (kind == "total") {
                said.runs.append(figures);
                said.entries.append(entries);
                entries = {};
            } else {
                said.grand = figures;
            }
            continue;
        }
        const qsizetype at = QStringList{"directory", "file", "", "link", "other"}.indexOf(kind);
        if (kind.isEmpty()) {
            ++entries[5];
        } else if (at >= 0) {
            ++entries[std::size_t(at)];
        }
        if (kind == "file") {
            entries[2] += record.value("size").toLongLong();
        }
    }
    return said;
}

} // namespace

class TestRecursiveListing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_tree.IsValid());
        for (const char* dir : {".hid", "A/x", "A/y/deep", "b"}) {
            QVERIFY(m_tree.Dir(QLatin1String(dir)));
        }
        for (const char* file : {"top.txt", ".hidden", "A/f2", "A/y/deep/f3", "b/.f4", ".hid/f5"}) {
            QVERIFY(m_tree.File(QLatin1String(file), QByteArray(std::strlen(file) * 100, 'x')));
        }
        // A link to a directory below, one back up to the top (a loop), and a broken one.
        QVERIFY(QFile::link(m_tree / "A", m_tree / "link"));
        QVERIFY(QFile::link(QStringLiteral("../../.."), m_tree / "A/y/deep/loop"));
        QVERIFY(QFile::link(QStringLiteral("nowhere"), m_tree / "b/broken"));
    }

    void equalsTheRunsOfEachDirectory_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("text") << QStringList{};
        QTest::newRow("text with every field")
            << QStringList{"--path-header", "--mark-dirs", "--size", "--modified", "--created"};
        QTest::newRow("text names, no hidden") << QStringList{"--files-only", "--no-hidden"};
        QTest::newRow("tsv") << QStringList{"--format", "tsv"};
        QTest::newRow("csv no system") << QStringList{"--format", "csv", "--no-system"};
        QTest::newRow("json") << QStringList{"--format", "json"};
    }
    void equalsTheRunsOfEachDirectory() {
        QFETCH(QStringList, options);
        // Depth first, in the file list's name order; the links are not entered.
        QStringList each;
        for (const char* dir : {"", "/.hid", "/A", "/A/x", "/A/y", "/A/y/deep", "/b"}) {
            each << m_tree.Path() + QLatin1String(dir);
        }
        const Outcome runs = Quillon(QStringList{"--listing"} + options + each);
        const Outcome walked =
            Quillon(QStringList{"--listing", "--recursive"} + options + QStringList{m_tree.Path()});
        QCOMPARE(runs.exitCode, 0);
        QCOMPARE(walked.exitCode, 0);
        QVERIFY(walked.err.isEmpty());
        QVERIFY(walked.out.contains("deep"));
        QCOMPARE(walked.out, runs.out);
    }

    void totalsPerRunAndInAll_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("options");
        // Lines of one run: the top's, or, in the rows of an empty directory, A/x's.
        QTest::addColumn<QByteArray>("run");
        QTest::addColumn<QByteArray>("grand");
        // Links are counted as links, never followed: the one to A, the loop back up and the
        // broken one.
        const QByteArray grandText("\r\nGrand total: 6 directories, 6 files, 4100 bytes (4 KB), 3 "
                                   "links, 0 other entries\r\n");
        QTest::newRow("text") << "text" << QStringList{}
                              << QByteArray("\r\n\r\nTotal: 3 directories, 2 files, 1400 bytes "
                                            "(1 KB), 1 link, 0 other entries\r\n")
                              << grandText;
        // An empty directory's run has the shape of any other without its entry lines: one
        // blank line before its total, after the run above or after its header.
        const QByteArray emptyTotal("Total: 0 directories, 0 files, 0 bytes (0 Bytes), 0 links, 0 "
                                    "other entries\r\n\r\n");
        QTest::newRow("text, empty directory")
            << "text" << QStringList{} << QByteArray("other entries\r\n\r\n" + emptyTotal)
            << grandText;
        QTest::newRow("text with path header, empty directory")
            << "text" << QStringList{"--path-header"} << QByteArray("/A/x\r\n\r\n" + emptyTotal)
            << grandText;
        QTest::newRow("tsv") << "tsv" << QStringList{}
                             << QByteArray("\ttotal\t1400\t\t\t\t\t\t3\t2\t1\t0\t0\t1 KB\n")
                             << QByteArray(
                                    "\n\t\tgrand-total\t4100\t\t\t\t\t\t6\t6\t3\t0\t0\t4 KB\n");
        QTest::newRow("json")
            << "json" << QStringList{}
            << QByteArray(R"("kind":"total","size":1400,"created":null,"accessed":null,)"
                          R"("modified":null,"path_base64":null,"name_base64":null,)"
                          R"("directories":3,"files":2,"links":1,"other":0,"unexamined":0,)"
                          R"("size_text":"1 KB"})")
            << QByteArray(R"({"path":"","name":"","kind":"grand-total","size":4100,)"
                          R"("created":null,"accessed":null,"modified":null,"path_base64":null,)"
                          R"("name_base64":null,"directories":6,"files":6,"links":3,"other":0,)"
                          R"("unexamined":0,"size_text":"4 KB"})");
    }
    void totalsPerRunAndInAll() {
        QFETCH(QString, format);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, run);
        QFETCH(QByteArray, grand);
        const Outcome walked = Quillon(QStringList{"--listing", "--recursive", "--totals",
                                                   "--format", format, "--lang", "en"} +
                                       options + QStringList{m_tree.Path()});
        QCOMPARE(walked.exitCode, 0);
        // The top: .hid, A and b as directories, the link to A as a link; top.txt and .hidden
        // as files (700 bytes each).
        QVERIFY2(walked.out.contains(run), walked.out.constData());
        QVERIFY(walked.out.endsWith(grand + (format == "json" ? "\n" : "")));
        // One total per run, and the grand total.
        const QByteArray mark = format == "text"  ? "Total: "
                                : format == "tsv" ? "\ttotal\t"
                                                  : "\"total\"";
        QCOMPARE(walked.out.count(mark), 7);
    }

    // Every entry is counted once as what it is where it lies, links never followed: the
    // totals line and the records give the same figures, the records of each kind add up to
    // them, and the grand total is the sum of the runs'.
    void totalsAgreeEverywhere_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("recursive");
        for (const char* format : {"text", "tsv", "csv", "json"}) {
            QTest::addRow("%s", format) << format << false;
            QTest::addRow("%s recursive", format) << format << true;
        }
    }
    void totalsAgreeEverywhere() {
        QFETCH(QString, format);
        QFETCH(bool, recursive);
        Tree tree;
        QVERIFY(tree.File("ten", QByteArray(10, 'x')) &&
                tree.File("two hundred", QByteArray(200, 'x')) &&
                tree.File("three thousand", QByteArray(3000, 'x')));
        QVERIFY(tree.Dir("sub") && tree.File("sub/five", "12345") && tree.Fifo("fifo"));
        QVERIFY(QFile::link(QStringLiteral("three thousand"), tree / "to a file"));
        QVERIFY(QFile::link(QStringLiteral("sub"), tree / "to a folder"));
        QStringList arguments{"--listing", "--totals", "--lang", "en", "--format", format};
        if (recursive) {
            arguments << "--recursive";
        }
        const Outcome listed = Quillon(arguments << tree.Path());
        QCOMPARE(listed.exitCode, 0);
        QVERIFY(listed.err.isEmpty());
        const Said said = format == "text" ? ReadText(listed.out) : ReadRecords(format, listed.out);
        const Figures top{1, 3, 3210, 2, 1, 0};
        const Figures sub{0, 1, 5, 0, 0, 0};
        const QList<Figures> runs = recursive ? QList<Figures>{top, sub} : QList<Figures>{top};
        const Figures none{-1, -1, -1, -1, -1, -1};
        QCOMPARE(Shown(said.runs), Shown(runs));
        QCOMPARE(Shown({said.grand}), Shown({recursive ? Sum(runs) : none}));
        if (format != "text") {
            QCOMPARE(Shown(said.entries), Shown(said.runs));
        }
    }

    // The totals line speaks the interface language, chosen as the window chooses it.
    void totalsSpeakTheInterfaceLanguage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment"); // NAME=VALUE
        QTest::addColumn<QByteArray>("line");
        const QByteArray german("Summe: 3 Verzeichnisse, 2 Dateien, 1400 Bytes (1 KB), 1 "
                                "Verknüpfung, 0 sonstige Einträge\r\n");
        const QByteArray english("Total: 3 directories, 2 files, 1400 bytes (1 KB), 1 link, 0 "
                                 "other entries\r\n");
        QTest::newRow("--lang de") << QStringList{"--lang", "de"} << QStringList{} << german;
        QTest::newRow("LANGUAGE") << QStringList{} << QStringList{"LANGUAGE=de"} << german;
        QTest::newRow("LANG") << QStringList{} << QStringList{"LANG=de_DE.UTF-8"} << german;
        QTest::newRow("--lang before LANG")
            << QStringList{"--lang", "en"} << QStringList{"LANG=de_DE.UTF-8"} << english;
        QTest::newRow("C") << QStringList{} << QStringList{"LANG=C"} << english;
    }
    void totalsSpeakTheInterfaceLanguage() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(QByteArray, line);
        quillon::testing::Variables variables;
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            variables.append({QLatin1String(name), QString()});
        }
        for (const QString& setting : environment) {
            variables.append({setting.section(u'=', 0, 0), setting.section(u'=', 1)});
        }
        // A recursive walk's grand total speaks it too: "Gesamtsumme", "Grand total".
        const Outcome listed =
            quillon::testing::RunProgram(QLatin1String(QUILLON_BINARY),
                                         QStringList{"--listing", "--totals", "--recursive"} +
                                             arguments + QStringList{m_tree.Path()},
                                         variables);
        QCOMPARE(listed.exitCode, 0);
        QVERIFY2(listed.out.contains(line), listed.out.constData());
        QVERIFY(listed.out.contains(line.startsWith("Summe") ? "\r\nGesamtsumme: 6 Verzeichnisse"
                                                             : "\r\nGrand total: 6 directories"));
    }

    // A directory that cannot be read is told on standard error, with its path and why, in one
    // line; the walk goes on and the exit code says so.
    void unreadableDirectoryIsToldAndPassed() {
        Tree tree;
        QVERIFY(tree.Dir("a-locked") && tree.Dir("b-open/inner") && tree.File("b-open/f"));
        QVERIFY(chmod(QFile::encodeName(tree / "a-locked").constData(), 0) == 0);
        QVERIFY(chmod(QFile::encodeName(tree.Path()).constData(), 0755) == 0);
        // Root reads every directory: the listing then runs as nobody.
        const QString asWho = geteuid() == 0 ? QStringLiteral("setpriv --reuid=65534 --regid=65534 "
                                                              "--clear-groups ")
                                             : QString();
        const Outcome walked =
            Shell(asWho + QStringLiteral("\"$Q\" --listing --recursive ") + Quoted(tree.Path()));
        chmod(QFile::encodeName(tree / "a-locked").constData(), 0755);
        QCOMPARE(walked.exitCode, 1);
        QCOMPARE(walked.err, ("quillon: " + tree / "a-locked" + ": Permission denied\n").toUtf8());
        QVERIFY(walked.out.startsWith("a-locked\r\nb-open\r\n"));
        QVERIFY(walked.out.contains("inner\r\n" + (tree / "b-open/f").toUtf8()));
    }

    // A directory reached twice, through a bind mount, is entered once; another file system is
    // entered unless the walk stays on the one it began on.
    void mountsAreEnteredOnce_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArrayList>("entered");
        QTest::newRow("all") << QString() << QByteArrayList{"/bound", "/other"};
        QTest::newRow("one file system") << "--one-file-system" << QByteArrayList{"/bound"};
    }
    void mountsAreEnteredOnce() {
        QFETCH(QString, option);
        QFETCH(QByteArrayList, entered);
        if (geteuid() != 0 || Shell("unshare -m true").exitCode != 0) {
            QSKIP("making a mount needs root and a mount namespace of its own");
        }
        Tree tree;
        QVERIFY(tree.Dir("bound/inner") && tree.Dir("second") && tree.Dir("other"));
        QVERIFY(tree.File("bound/inner/f"));
        const QString root = Quoted(tree.Path());
        const Outcome walked =
            Shell(QStringLiteral("unshare -m sh -c 'mount --make-rprivate / && "
                                 "mount --bind \"$1/bound\" \"$1/second\" && "
                                 "mount -t tmpfs none \"$1/other\" && touch \"$1/other/g\" && "
                                 "\"$Q\" --listing --recursive --path-header --lang en %2 \"$1\"' "
                                 "sh %1")
                      .arg(root, option));
        QCOMPARE(walked.exitCode, 0);
        QVERIFY(walked.err.isEmpty());
        const auto header = [&](const char* dir) {
            return "Directory: " + tree.Path().toUtf8() + dir + "\r\n";
        };
        // The bound directory and its twin are both listed in the top's run, but only the first
        // reached is walked into.
        QVERIFY(walked.out.contains(header("/bound")));
        QVERIFY(walked.out.contains(header("/bound/inner")));
        QVERIFY(!walked.out.contains(header("/second")));
        QCOMPARE(walked.out.contains(header("/other")), entered.contains("/other"));
        QVERIFY(walked.out.contains("\r\nother\r\nsecond\r\n"));
    }

    // 200 levels, deeper than a path the system takes in one call: every level is one run, as
    // each directory named on its own lists it.
    void twoHundredLevels() {
        Tree tree;
        const QByteArray name(30, 'd');
        QVERIFY(MakeChain(tree.Path(), name, 200));
        QStringList each{tree.Path()};
        for (int level = 0; level < 200; ++level) {
            each << each.last() + u'/' + QLatin1String(name);
        }
        QVERIFY(each.last().size() > PATH_MAX);
        const Outcome runs =
            Quillon(QStringList{"--listing", "--path-header", "--lang", "en"} + each);
        const Outcome walked =
            Quillon({"--listing", "--recursive", "--path-header", "--lang", "en", tree.Path()});
        Shell(QStringLiteral("rm -rf -- ") + Quoted(tree.Path() + QStringLiteral("/") + name));
        QCOMPARE(runs.exitCode, 0);
        QCOMPARE(walked.exitCode, 0);
        QCOMPARE(walked.out.count("Directory: "), 201);
        QCOMPARE(walked.out, runs.out);
    }

    void optionsNeedTheListing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("recursive alone")
            << QStringList{"--recursive"} << QByteArray("--recursive needs --listing or --pdf");
        QTest::newRow("totals alone")
            << QStringList{"--totals"} << QByteArray("--totals needs --listing or --pdf");
        QTest::newRow("one file system without walk")
            << QStringList{"--listing", "--one-file-system"}
            << QByteArray("--one-file-system needs --recursive");
        QTest::newRow("pdf of records") << QStringList{"--pdf", "-", "--format", "csv"}
                                        << QByteArray("--pdf prints the text format only");
    }
    void optionsNeedTheListing() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        const Outcome refused = Quillon(arguments);
        QCOMPARE(refused.exitCode, 2);
        QVERIFY(refused.out.isEmpty());
        QVERIFY2(refused.err.contains(message), refused.err.constData());
    }

private:
    Tree m_tree;
};

QTEST_GUILESS_MAIN(TestRecursiveListing)
#include "tst_recursivelisting.moc"
