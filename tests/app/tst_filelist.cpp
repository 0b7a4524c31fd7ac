// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/form1.h"
#include "browser/checklistbox.h"
#include "platform/directoryrequest.h"
#include "shared/interfacetexts.h"
#include "support/form1access.h"
#include "support/recorders.h"
#include "support/tree.h"
#include "support/treewithwindow.h"

#include <QtTest>
#include <QtWidgets>

#include <cerrno>
#include <cstring>

using namespace quillon;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::Entries;
using quillon::testing::Tree;

namespace {

// Returns true when every entry is ticked, and also for an empty list, because the loop then never
// runs.
bool AllTicked(const CheckListBox& list) {
    for (int i = 0; i < list.ListCount(); ++i) {
        if (!list.Selected(i)) {
            return false;
        }
    }
    return true;
}

// Builds the expected count label from resource text 112, a space, the number and " ]". The
// resource is looked up at call time, so the result follows whichever interface language is set
// then.
QString CountText(int count) {
    return LoadResString(112) + ' ' + QString::number(count) + " ]";
}

} // namespace

// Each test builds a directory tree, opens the window on it, refreshes the list and checks the
// entries, their ticks, the current entry, the count label and the caption.
class TestFileList : public QObject {
    Q_OBJECT

private slots:
    // The count and caption checks expect English. germanCountLabel switches back to English after
    // its own German run.
    void initTestCase() { SetInterfaceLanguage(Language::English); }

    void listOfAFixture_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("optionsTicked");
        QTest::addColumn<QStringList>("expected");
        // Sub-directories show with a leading '.' marker, so "sub" appears as ".sub". The list
        // sorts without regard to case, which puts ".[x]y" before ".sub" and ".sub" before
        // ".Zeta". The hidden ".git" directory is absent from every row.
        const QStringList dirs{"...", ".[x]y", ".sub", ".Zeta"};
        // Every file is listed: the hidden ".profile", the FIFO "pipe" and the read-only "ro.txt"
        // included.
        const QStringList all{"...",   ".[x]y", ".profile", ".sub", ".Zeta",
                              "a.txt", "B.TXT", "c.doc",    "pipe", "ro.txt"};
        QTest::newRow("every file") << "*.*" << true << all;
        QTest::newRow("options unticked change nothing") << "*.*" << false << all;
        // The pattern matches without regard to case, so "a.txt" and "ro.txt" pass "*.TXT" while
        // "c.doc" does not. Directories are listed whatever the pattern.
        QTest::newRow("pattern filters files only")
            << "*.TXT" << true << dirs + QStringList{"a.txt", "B.TXT", "ro.txt"};
        // With an empty pattern no file matches, and only the parent entry and the directories
        // remain.
        QTest::newRow("empty pattern") << "" << true << dirs;
        // Directories still come from the current directory, while files come from the pattern's
        // directory, so only "inner.txt" joins them.
        QTest::newRow("pattern with a directory part")
            << "sub/*.*" << true << QStringList{"...", ".[x]y", ".sub", ".Zeta", "inner.txt"};
    }

    // Parent entry first, sub-directories with the marker (hidden ones left out, brackets in a
    // name kept), then every matching file whatever its kind; all ticked, entry 0 current, the
    // parent entry not counted.
    void listOfAFixture() {
        QFETCH(QString, pattern);
        QFETCH(bool, optionsTicked);
        QFETCH(QStringList, expected);
        testing::TreeWithWindow tree;
        QVERIFY(tree.Dir("sub") && tree.Dir("Zeta") && tree.Dir("[x]y") && tree.Dir(".git"));
        QVERIFY(tree.File("a.txt") && tree.File("B.TXT") && tree.File("c.doc") &&
                tree.File(".profile") && tree.File("ro.txt") && tree.File("sub/inner.txt"));
        // Makes "ro.txt" read-only, to show that such a file is listed like any other.
        QVERIFY(QFile::setPermissions(tree / "ro.txt", QFile::ReadOwner | QFile::ReadOther));
        QVERIFY(tree.Fifo("pipe"));
        QVERIFY(tree.OpenWindow());
        Form1& form = tree.Form();
        const testing::Form1Access& ui = tree.Ui();
        // The pattern and both option boxes are set before the refresh, because the refresh reads
        // them.
        ui.Text1->setText(pattern);
        ui.Check1[1]->setChecked(optionsTicked);
        ui.Check1[2]->setChecked(optionsTicked);
        ui.RefreshFileList();

        QCOMPARE(Entries(*ui.List1), expected);
        QVERIFY(AllTicked(*ui.List1));
        QCOMPARE(ui.List1->ListIndex(), 0);
        // The parent entry is not counted. For "every file" the 10 entries give a count of 9; for
        // "empty pattern" the 4 entries give 3.
        QCOMPARE(ui.lblCount->text(), CountText(int(expected.size()) - 1));
        QCOMPARE(form.windowTitle(), "Quillon 1.55 - " + tree.Path());
    }

    // Only entry 0 decides whether the parent entry is left out of the count.
    void countRule_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("count");
        // {"...", "a"}: entry 0 is the parent entry, so 2 entries count as 1.
        QTest::newRow("parent entry first") << QStringList{"a"} << "..." << 1;
        // '!' sorts before '.', so "!a" is entry 0. Nothing is subtracted, and "!a", "...", "b"
        // count as 3.
        QTest::newRow("a file sorts ahead") << QStringList{"!a", "b"} << "!a" << 3;
        // "..!" sorts ahead of "..." because '!' comes before '.'. Entry 0 begins with two dots,
        // so it is taken for the parent entry: 2 entries count as 1.
        QTest::newRow("a file with two dots sorts ahead") << QStringList{"..!"} << "..!" << 1;
        QTest::newRow("nothing but the parent") << QStringList{} << "..." << 0;
    }

    void countRule() {
        QFETCH(QStringList, files);
        QFETCH(QString, first);
        QFETCH(int, count);
        testing::TreeWithWindow tree;
        for (const QString& file : files) {
            QVERIFY(tree.File(file));
        }
        // A hidden directory is never listed, so the list holds only the parent entry and the
        // files.
        QVERIFY(tree.Dir(".x"));
        QVERIFY(tree.OpenWindow());
        const testing::Form1Access& ui = tree.Ui();
        ui.RefreshFileList();
        QCOMPARE(ui.List1->List(0), first);
        QCOMPARE(ui.lblCount->text(), CountText(count));
    }

    void rootHasNoParentEntry() {
        CurrentDirectoryGuard guard;
        // At the root there is no parent entry, and directories such as "tmp" still carry the '.'
        // marker.
        QVERIFY(QDir::setCurrent("/"));
        Form1 form;
        const testing::Form1Access ui(form);
        ui.RefreshFileList();
        const QStringList entries = Entries(*ui.List1);
        QVERIFY(!entries.isEmpty());
        QVERIFY(!entries.contains("..."));
        QVERIFY(entries.contains(".tmp"));
        QCOMPARE(form.windowTitle(), QString("Quillon 1.55 - /"));
        // A first entry that begins with two dots would have one subtracted by the count rule, so
        // the exact count cannot be predicted then.
        if (entries.first().startsWith("..")) {
            QSKIP("this root has an entry that begins with two dots");
        }
        QCOMPARE(ui.lblCount->text(), CountText(int(entries.size())));
    }

    void refreshTicksEverythingAgain() {
        testing::TreeWithWindow tree;
        QVERIFY(tree.File("one") && tree.File("two") && tree.Dir("three"));
        QVERIFY(tree.OpenWindow());
        const testing::Form1Access& ui = tree.Ui();
        ui.RefreshFileList();
        // Before the second refresh the list is "...", ".three", "one", "two". Entries 1 and 3 are
        // unticked and entry 2 is made current, so the refresh has state to reset.
        ui.List1->SetSelected(1, false);
        ui.List1->SetSelected(3, false);
        ui.List1->SetListIndex(2);

        QVERIFY(tree.File("four"));
        ui.RefreshFileList();
        // The new file takes its sorted place, and the earlier unticks and current entry are gone.
        QCOMPARE(Entries(*ui.List1), (QStringList{"...", ".three", "four", "one", "two"}));
        QVERIFY(AllTicked(*ui.List1));
        QCOMPARE(ui.List1->ListIndex(), 0);
    }

    // A current directory removed meanwhile is left without a word, as a list that cannot be
    // read says nothing: the nearest directory above it that still exists is listed under its
    // own caption.
    void removedCurrentDirectory() {
        testing::MessageRecorder recorder;
        testing::TreeWithWindow tree;
        QVERIFY(tree.Dir("kept/gone/deeper") && tree.File("kept/file.txt"));
        QVERIFY(tree.OpenWindow("kept/gone/deeper"));
        Form1& form = tree.Form();
        const testing::Form1Access& ui = tree.Ui();
        ui.RefreshFileList();
        QCOMPARE(form.windowTitle(), "Quillon 1.55 - " + tree / "kept/gone/deeper");
        QVERIFY(recorder.messages.isEmpty());

        // Removes both "gone" and the current directory "deeper" beneath it.
        QVERIFY(QDir(tree / "kept/gone").removeRecursively());
        ui.RefreshFileList();
        QVERIFY(recorder.messages.isEmpty());
        QCOMPARE(form.windowTitle(), "Quillon 1.55 - " + tree / "kept");
        QCOMPARE(Entries(*ui.List1), (QStringList{"...", "file.txt"}));
        // The fallback also changes the process's current directory, not only the caption and the
        // list.
        QCOMPARE(QDir::currentPath(), tree / "kept");
    }

    void germanCountLabel() {
        testing::TreeWithWindow tree;
        QVERIFY(tree.File("a") && tree.File("b"));
        // German is set before the window opens, since the label is made when the list is
        // refreshed.
        SetInterfaceLanguage(Language::German);
        QVERIFY(tree.OpenWindow());
        const testing::Form1Access& ui = tree.Ui();
        ui.RefreshFileList();
        // Switching back before the comparison means a failed check cannot leave German in place
        // for later tests.
        SetInterfaceLanguage(Language::English);
        QCOMPARE(ui.lblCount->text(), QString::fromUtf8("[ Einträge: 2 ]"));
    }

    // New entries go to their sorted places without regard to case, after equal ones already
    // there; an entry replaced in place stays where it is.
    void listInsertsSorted() {
        CheckListBox list;
        // Sorted without regard to case, this gives "[..]", "[D]", "b", "C". SetList then replaces
        // "[D]" at index 1 with "[e]", which AddSorted would have placed elsewhere.
        list.AddSorted({"b", "[D]", "[..]", "C"});
        list.SetList(1, "[e]");
        list.SetSelected(1, true);
        Tree tree;
        QVERIFY(tree.File("A") && tree.File("c2") && tree.File("B") && tree.Dir("a"));
        // This list shows directories in brackets. The request adds "[..]", "[a]" and the files
        // "A", "c2" and "B" to the same list.
        DirectoryRequest(list, tree.Path() + "/*",
                         platform::DDL_EXCLUSIVE | platform::DDL_DIRECTORY | platform::DDL_ARCHIVE);
        // The new "[..]" lands after the old one and "B" after "b", since equal names keep the
        // older first. "[a]" goes ahead of "[e]".
        QCOMPARE(Entries(list),
                 (QStringList{"[..]", "[..]", "[a]", "[e]", "A", "b", "B", "C", "c2"}));
        // The replaced entry "[e]" has moved from index 1 to index 3 as entries were inserted
        // ahead of it, and it kept its tick.
        QVERIFY(list.Selected(3));
    }
};

QTEST_MAIN(TestFileList)
#include "tst_filelist.moc"
