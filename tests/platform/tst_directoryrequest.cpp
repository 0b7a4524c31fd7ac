// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/directoryrequest.h"
#include "support/tree.h"

#include <QtTest>

using namespace quillon::platform;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::Tree;

namespace {

// The texts of a request's entries, sorted: the request yields them in the directory's order.
QStringList SortedTexts(const QString& pattern, int attributeWord) {
    // Each entry's text is read by index up to size(), so an empty block gives an empty list,
    // which is what the rows expecting nothing compare against.
    const RequestEntries block = DirectoryRequestBlock(pattern, attributeWord);
    QStringList texts;
    for (std::size_t i = 0; i < block.size(); ++i) {
        texts.append(block.Text(i).toString());
    }
    texts.sort();
    return texts;
}

// Takes the list by value so the expected column is sorted on a copy; both sides of every
// comparison go through a sort.
QStringList Sorted(QStringList texts) {
    texts.sort();
    return texts;
}

} // namespace

class TestDirectoryRequest : public QObject {
    Q_OBJECT

private slots:
    // Pattern "%1" stands for the fixture's path.
    void entries_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("word");
        QTest::addColumn<QStringList>("expected");
        const QStringList plainFiles{"a.txt", "B.TXT", "c.doc", "noext"};
        const QStringList allFiles = plainFiles + QStringList{".hidden", "pipe"};
        // Directories come back in brackets; with the word 0x8010 only directories are expected,
        // the parent [..] among them but not the hidden .git.
        const QStringList dirs{"[..]", "[sub]", "[x[y]z]"};

        QTest::newRow("directory pass") << "%1/*.*" << 0x8010 << dirs;
        QTest::newRow("file pass") << "%1/*.*" << 0x0027 << allFiles;
        // These rows differ only in the attribute word: with 0x0000 only the plain files are
        // expected, the FIFO and the dot-file join as their flags are added, and DDL_EXCLUSIVE
        // narrows a row to the named kinds alone.
        QTest::newRow("read-write only") << "%1/*.*" << 0x0000 << plainFiles;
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
        // Adding DDL_DIRECTORY to the file word lists both kinds and also brings in [.git], which
        // the directory word alone leaves out.
        QTest::newRow("directories and files")
            << "%1/*.*" << (DDL_DIRECTORY | 0x0027) << dirs + allFiles + QStringList{"[.git]"};
        QTest::newRow("star alone") << "%1/*" << 0x8010 << dirs;
        // Extension matching ignores case, so *.TxT takes both a.txt and B.TXT; the NOEXT.* row
        // shows a pattern ending in .* also matching a name with no dot.
        QTest::newRow("extension, any case")
            << "%1/*.TxT" << 0x0027 << QStringList{"a.txt", "B.TXT"};
        // ? stands for exactly one character, so the three one-letter names match and noext does
        // not.
        QTest::newRow("question mark")
            << "%1/?.*" << 0x0027 << QStringList{"a.txt", "B.TXT", "c.doc"};
        QTest::newRow("name without dot") << "%1/NOEXT.*" << 0x0027 << QStringList{"noext"};
        // With the directory word, *.txt returns nothing, so [..] is not matched by a pattern that
        // asks for an extension.
        QTest::newRow("wildcard keeps parent out") << "%1/*.txt" << 0x8010 << QStringList{};
        QTest::newRow("directory part") << "%1/sub/*.*" << 0x0027 << QStringList{"inner.txt"};
        QTest::newRow("parent in directory part")
            << "%1/sub/../*.doc" << 0x0027 << QStringList{"c.doc"};
        // A missing folder, a file used as a folder, a pattern without a name part, an empty
        // pattern and an embedded NUL all expect an empty list, not a thrown Failure.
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
        // Every row reads the same fixture: five regular files, a FIFO, three folders, one with
        // brackets in its name, and one file a level down.
        QVERIFY(tree.File("a.txt") && tree.File("B.TXT") && tree.File("c.doc") &&
                tree.File("noext") && tree.File(".hidden"));
        QVERIFY(tree.Fifo("pipe"));
        QVERIFY(tree.Dir("sub") && tree.Dir("x[y]z") && tree.Dir(".git"));
        QVERIFY(tree.File("sub/inner.txt"));

        // Only patterns holding the placeholder get the fixture's path; the empty pattern is
        // passed on unchanged.
        const QString resolved = pattern.contains("%1") ? pattern.arg(tree.Path()) : pattern;
        QCOMPARE(SortedTexts(resolved, word), Sorted(expected));
    }

    void patternWithoutDirectoryUsesTheCurrentOne() {
        Tree tree;
        QVERIFY(tree.File("one.doc") && tree.File("two.txt"));
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(tree.Path()));
        // A pattern with no folder part is looked up in the working directory set just above.
        QCOMPARE(SortedTexts("*.doc", 0x0027), QStringList{"one.doc"});
    }

    void questionMarkTakesAnEmojiWhole() {
        Tree tree;
        QVERIFY(tree.File(QString::fromUtf8("😀.txt")) && tree.File("a.txt") &&
                tree.File("ab.txt") && tree.File(QString::fromUtf8("😀😃.txt")));
        const QString dir = tree.Path() + '/';
        QCOMPARE(SortedTexts(dir + "?.txt", 0x0027), Sorted({"a.txt", QString::fromUtf8("😀.txt")}));
        QCOMPARE(SortedTexts(dir + "??.txt", 0x0027),
                 Sorted({"ab.txt", QString::fromUtf8("😀😃.txt")}));
    }

    void rootHasNoParentEntry() {
        QStringList expected;
        // The expected list is built from the root's own sub-folders, so the row holds on any
        // machine and shows that no [..] is added at /.
        for (const QString& name : QDir("/").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            expected << '[' + name + ']';
        }
        QVERIFY(!expected.isEmpty());
        QCOMPARE(SortedTexts("/*.*", 0x8010), Sorted(expected));
    }
};

QTEST_MAIN(TestDirectoryRequest)
#include "tst_directoryrequest.moc"
