#include "platform/directoryrequest.h"
#include "support/tree.h"

#include <QtTest>

#include <algorithm>

using namespace quillon::platform;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::Tree;

namespace {

QStringList Sorted(QStringList texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

} // namespace

class TestDirectoryRequest : public QObject {
    Q_OBJECT

private slots:
    void wildcards_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("wildcard");
        QTest::addColumn<bool>("matches");
        QTest::newRow("*.* with a dot") << "readme.txt"
                                        << "*.*" << true;
        QTest::newRow("*.* without a dot") << "Makefile"
                                           << "*.*" << true;
        QTest::newRow("*.* on a hidden name") << ".profile"
                                              << "*.*" << true;
        QTest::newRow("extension, other case") << "NOTES.TXT"
                                               << "*.txt" << true;
        QTest::newRow("extension differs") << "notes.md"
                                           << "*.txt" << false;
        QTest::newRow("only the last extension") << "a.tar.gz"
                                                 << "*.tar" << false;
        QTest::newRow("? is one character") << "a.txt"
                                            << "?.txt" << true;
        QTest::newRow("? is not two") << "ab.txt"
                                      << "?.txt" << false;
        QTest::newRow("? is not none") << ".txt"
                                       << "?.txt" << false;
        QTest::newRow("name.* without extension") << "readme"
                                                  << "README.*" << true;
        QTest::newRow("name.* with extension") << "readme.md"
                                               << "readme.*" << true;
        QTest::newRow("name.* other name") << "readme2"
                                           << "readme.*" << false;
        QTest::newRow("stars inside") << "aXXbYc"
                                      << "a*b*c" << true;
        QTest::newRow("star needs backtracking") << "abcbd"
                                                 << "a*bd" << true;
        QTest::newRow("no star, exact") << "Exact"
                                        << "exact" << true;
        QTest::newRow("no star, longer name") << "exact1"
                                              << "exact" << false;
        QTest::newRow("umlaut in other case")
            << QString::fromUtf8("Größe.TXT") << QString::fromUtf8("GRÖSSE.txt") << false;
        QTest::newRow("umlaut, case only")
            << QString::fromUtf8("ÄRGER.txt") << QString::fromUtf8("ärger.*") << true;
        // Characters beyond U+FFFF take two UTF-16 code units; they are still one character.
        const auto u = [](const char* text) { return QString::fromUtf8(text); };
        QTest::newRow("? is one emoji") << u("😀.txt") << u("?.txt") << true;
        QTest::newRow("?? is not one emoji") << u("😀.txt") << u("??.txt") << false;
        QTest::newRow("one ? each") << u("😀😃😄") << u("???") << true;
        QTest::newRow("? per code unit is too many") << u("😀😃") << u("????") << false;
        QTest::newRow("? between emoji") << u("😀x😃") << u("😀?😃") << true;
        QTest::newRow("star then ? on an emoji") << u("ab😀") << u("*?") << true;
        QTest::newRow("star then ?? on one emoji") << u("😀") << u("*??") << false;
        QTest::newRow("star then ? must not split a pair") << u("a😀") << u("*?a*") << false;
        QTest::newRow("emoji around a star") << u("😀 party 😃.png") << u("😀*😃.*") << true;
        QTest::newRow("another emoji of the same block") << u("😀.txt") << u("😃.txt") << false;
        QTest::newRow("? on a letter beyond U+FFFF") << u("𐐀.txt") << u("?.TXT") << true;
        QTest::newRow("letter beyond U+FFFF, other case") << u("𐐀.txt") << u("𐐨.*") << true;
        QTest::newRow("lone surrogate is one character")
            << QString(QChar(0xD83D)) + "a" << u("?a") << true;
        // Case folding leaves an unpaired surrogate as it is, whatever stands beside it.
        QTest::newRow("lone surrogate beside a letter to fold")
            << "A" + QString(QChar(0xDC00)) << "a" + QString(QChar(0xDC00)) << true;
        QTest::newRow("lone surrogate in the wildcard beside a letter to fold")
            << "a" + QString(QChar(0xD801)) + "x"
            << "A" + QString(QChar(0xD801)) + "*" << true;
        QTest::newRow("two lone surrogates are not alike")
            << "A" + QString(QChar(0xDC00)) << "a" + QString(QChar(0xDC01)) << false;
    }

    void wildcards() {
        QFETCH(QString, name);
        QFETCH(QString, wildcard);
        QFETCH(bool, matches);
        QCOMPARE(MatchesWildcard(name, wildcard), matches);
    }

    // Pattern "%1" stands for the fixture's path.
    void entries_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("word");
        QTest::addColumn<QStringList>("expected");
        const QStringList plainFiles{"a.txt", "B.TXT", "c.doc", "noext"};
        const QStringList allFiles = plainFiles + QStringList{".hidden", "pipe"};
        const QStringList dirs{"[..]", "[sub]", "[x[y]z]"};

        QTest::newRow("directory pass") << "%1/*.*" << 0x8010 << dirs;
        QTest::newRow("file pass") << "%1/*.*" << 0x0027 << allFiles;
        QTest::newRow("read-write only") << "%1/*.*" << DDL_READWRITE << plainFiles;
        QTest::newRow("hidden added")
            << "%1/*.*" << DDL_HIDDEN << plainFiles + QStringList{".hidden"};
        QTest::newRow("system added") << "%1/*.*" << DDL_SYSTEM << plainFiles + QStringList{"pipe"};
        QTest::newRow("system only")
            << "%1/*.*" << (DDL_EXCLUSIVE | DDL_SYSTEM) << QStringList{"pipe"};
        QTest::newRow("hidden only")
            << "%1/*.*" << (DDL_EXCLUSIVE | DDL_HIDDEN) << QStringList{".hidden"};
        QTest::newRow("directories with hidden")
            << "%1/*.*" << (DDL_EXCLUSIVE | DDL_DIRECTORY | DDL_HIDDEN)
            << dirs + QStringList{"[.git]", ".hidden"};
        QTest::newRow("directories and files")
            << "%1/*.*" << (DDL_DIRECTORY | 0x0027) << dirs + allFiles + QStringList{"[.git]"};
        QTest::newRow("star alone") << "%1/*" << 0x8010 << dirs;
        QTest::newRow("extension, any case")
            << "%1/*.TxT" << 0x0027 << QStringList{"a.txt", "B.TXT"};
        QTest::newRow("question mark")
            << "%1/?.*" << 0x0027 << QStringList{"a.txt", "B.TXT", "c.doc"};
        QTest::newRow("name without dot") << "%1/NOEXT.*" << 0x0027 << QStringList{"noext"};
        QTest::newRow("wildcard keeps parent out") << "%1/*.txt" << 0x8010 << QStringList{};
        QTest::newRow("directory part") << "%1/sub/*.*" << 0x0027 << QStringList{"inner.txt"};
        QTest::newRow("parent in directory part")
            << "%1/sub/../*.doc" << 0x0027 << QStringList{"c.doc"};
        QTest::newRow("missing directory") << "%1/missing/*.*" << 0x0027 << QStringList{};
        QTest::newRow("a file as directory") << "%1/a.txt/*.*" << 0x0027 << QStringList{};
        QTest::newRow("no wildcard") << "%1/" << 0x0027 << QStringList{};
        QTest::newRow("empty pattern") << "" << 0x0027 << QStringList{};
        QTest::newRow("NUL in pattern")
            << QString("%1/sub") + QChar(0) + "/*.*" << 0x0027 << QStringList{};
    }

    void entries() {
        QFETCH(QString, pattern);
        QFETCH(int, word);
        QFETCH(QStringList, expected);
        Tree tree;
        QVERIFY(tree.File("a.txt") && tree.File("B.TXT") && tree.File("c.doc") &&
                tree.File("noext") && tree.File(".hidden"));
        QVERIFY(tree.Fifo("pipe"));
        QVERIFY(tree.Dir("sub") && tree.Dir("x[y]z") && tree.Dir(".git"));
        QVERIFY(tree.File("sub/inner.txt"));

        const QString resolved = pattern.contains("%1") ? pattern.arg(tree.Path()) : pattern;
        QCOMPARE(Sorted(DirectoryRequestEntries(resolved, word)), Sorted(expected));
    }

    void patternWithoutDirectoryUsesTheCurrentOne() {
        Tree tree;
        QVERIFY(tree.File("one.doc") && tree.File("two.txt"));
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(tree.Path()));
        QCOMPARE(DirectoryRequestEntries("*.doc", 0x0027), QStringList{"one.doc"});
    }

    void questionMarkTakesAnEmojiWhole() {
        Tree tree;
        QVERIFY(tree.File(QString::fromUtf8("😀.txt")) && tree.File("a.txt") &&
                tree.File("ab.txt") && tree.File(QString::fromUtf8("😀😃.txt")));
        const QString dir = tree.Path() + '/';
        QCOMPARE(Sorted(DirectoryRequestEntries(dir + "?.txt", 0x0027)),
                 Sorted({"a.txt", QString::fromUtf8("😀.txt")}));
        QCOMPARE(Sorted(DirectoryRequestEntries(dir + "??.txt", 0x0027)),
                 Sorted({"ab.txt", QString::fromUtf8("😀😃.txt")}));
    }

    void rootHasNoParentEntry() {
        QStringList expected;
        for (const QString& name : QDir("/").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            expected << '[' + name + ']';
        }
        QVERIFY(!expected.isEmpty());
        QCOMPARE(Sorted(DirectoryRequestEntries("/*.*", 0x8010)), Sorted(expected));
    }
};

QTEST_MAIN(TestDirectoryRequest)
#include "tst_directoryrequest.moc"
