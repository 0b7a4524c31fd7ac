// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/form1.h"
#include "browser/checklistbox.h"
#include "browser/drivelistbox.h"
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
using quillon::testing::VolumeTable;

namespace {

// Answers whether every row's tick equals `ticked`; on an empty list the loop never runs and the
// result is true for either value, which the empty-list rows of tickAndUntickAll rely on.
bool AllTicked(const CheckListBox& list, bool ticked = true) {
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.Selected(i) != ticked) {
            return false;
        }
    }
    return true;
}

// Records message boxes and started programs instead of showing and starting them.
struct Answers : testing::MessageRecorder, testing::LaunchRecorder {};

// Finds the row by its shown text with indexOf, so only the first of two equal texts can be
// reached this way; hiddenFileTakenForADirectory therefore picks its rows by kind and uses Return
// instead.
void DoubleClick(CheckListBox& list, const QString& entry) {
    const int row = int(Entries(list).indexOf(entry));
    QVERIFY2(row >= 0, qPrintable(entry));
    const QModelIndex index = list.model()->index(row, 0);
    // Scrolling first puts the row inside the viewport, so the centre of its visual rectangle is a
    // point the click can actually hit.
    list.scrollTo(index);
    const QPoint point = list.visualRect(index).center();
    // A double click arrives as a click followed by the double-click event.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, point);
    // Entering a directory starts the list anew; it fills while the window goes on.
    const auto* form = qobject_cast<const Form1*>(list.window());
    // The form is reached through the list's own window, so the helper works for any test window;
    // it waits up to ten seconds for the new list to finish filling before the caller inspects it.
    QVERIFY(form && QTest::qWaitFor([form] { return form->FileListFilled(); }, 10000));
}

// The drive box's items carry each volume root as item data. Setting the index does not emit
// activated, so callers either emit it themselves, as a user's pick would, or trigger a refresh to
// see what a plain change of the box does.
void Choose(DriveListBox& drives, const QString& root) {
    const int index = drives.findData(root);
    QVERIFY2(index >= 0, qPrintable(root));
    drives.setCurrentIndex(index);
}

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT

private slots:
    // The captions and message texts below are compared as English strings; changeDriveFails
    // switches to German for its German rows and switches back before it compares.
    void initTestCase() { SetInterfaceLanguage(Language::English); }

    // Each row gives the start directory relative to the tree, the entry text to double-click, the
    // directory that must become current, and the entries expected at the head of the new list;
    // directories are shown with a leading dot and "..." is the parent entry.
    void enterDirectories_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("parent entry") << "a/b"
                                      << "..."
                                      << "a" << QStringList{"...", ".b", ".cfg"};
        QTest::newRow("sub-directory") << "a"
                                       << ".b"
                                       << "a/b" << QStringList{"...", "inner"};
    }

    // The new list is all ticked with entry 0 current; a failed change lists the same directory
    // again (a file made since shows up).
    void enterDirectories() {
        QFETCH(QString, start);
        QFETCH(QString, entry);
        QFETCH(QString, arrival);
        QFETCH(QStringList, entries);
        testing::TreeWithWindow tree;
        // `a/.cfg` is a hidden plain file and shows under its own name, unlike the directory `b`,
        // which shows as ".b".
        QVERIFY(tree.Dir("a/b") && tree.File("a/.cfg") && tree.File("a/b/inner"));
        QVERIFY(tree.OpenWindow(start));
        Form1& form = tree.Form();
        const testing::Form1Access& ui = tree.Ui();
        form.show();
        ui.RefreshFileList();
        // Everything is unticked first, so AllTicked afterwards can only pass if the list was
        // built anew.
        ui.List1->SetAllSelected(false);
        // Made after the list was filled, so it can only appear in a list that was read again.
        QVERIFY(tree.File("a/new"));

        DoubleClick(*ui.List1, entry);
        QCOMPARE(QDir::currentPath(), tree / arrival);
        QCOMPARE(Entries(*ui.List1).first(entries.size() - 1), entries.first(entries.size() - 1));
        QCOMPARE(ui.List1->ListIndex(), 0);
        QVERIFY(AllTicked(*ui.List1));
        // The caption is the program's name and number, " - ", and the full path of the directory
        // that was entered.
        QCOMPARE(form.windowTitle(), "Quillon 1.55 - " + tree / arrival);
    }

    void openFiles_data() {
        QTest::addColumn<QString>("name");
        // Extensions are written in mixed case, so these rows pass only if the kind is recognised
        // whatever the case of the extension.
        QTest::addColumn<QString>("program"); // "self": the file itself; empty: nothing started
        const QStringList text{"notes.TxT", "read.asc", "setup.Inf", "info.nFo", "win.ini"};
        const QStringList self{"tool.exe", "old.Pif", "run.BAT", "cmd.com"};
        for (const QString& name : self) {
            QTest::addRow("%s", qPrintable(name)) << name << "self";
        }
        for (const QString& name : text) {
            QTest::addRow("%s", qPrintable(name)) << name << "gedit";
        }
        QTest::newRow("picture") << "Bild.bMp"
                                 << "kolourpaint";
        QTest::newRow("document") << "Brief.DOC"
                                  << "abiword";
        // The whole name, blanks, semicolon, `$(...)` and quotes included, must arrive as a single
        // argument, not as shell words.
        QTest::newRow("blanks and shell characters") << "my notes; rm -f $(x) 'y'.txt"
                                                     << "gedit";
        QTest::newRow("shorter than four") << "a.c"
                                           << "";
        QTest::newRow("just the extension letters") << "txt"
                                                    << "";
        QTest::newRow("unknown extension") << "song.mp3"
                                           << "";
        // Only the last extension counts: ".gz" has no program, so nothing is started although
        // ".txt" appears inside the name.
        QTest::newRow("table key only at the end") << "a.txt.gz"
                                                   << "";
    }

    // Documents open with the program of their kind and the full path as one argument; programs
    // start themselves from the listed directory. The entry is ticked in every case.
    void openFiles() {
        QFETCH(QString, name);
        QFETCH(QString, program);
        Tree bin;
        for (const char* fake : {"kolourpaint", "gedit", "abiword"}) {
            QVERIFY(bin.File(fake, "#!/bin/sh\n"));
            QVERIFY(QFile::setPermissions(bin / fake, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.Path()));
        Answers answers;
        testing::TreeWithWindow tree;
        QVERIFY(tree.File(name));
        QVERIFY(tree.OpenWindow());
        Form1& form = tree.Form();
        const testing::Form1Access& ui = tree.Ui();
        form.show();
        ui.RefreshFileList();
        ui.List1->SetAllSelected(false);

        DoubleClick(*ui.List1, name);
        // PATH is put back straight after the double click and before any QCOMPARE, since a failed
        // comparison returns from the test and would leave the changed PATH for the tests that
        // follow.
        qputenv("PATH", savedPath);

        const QString fullPath = tree / name;
        if (program.isEmpty()) {
            QVERIFY(answers.started.isEmpty());
        } else {
            QCOMPARE(answers.started.size(), 1);
            const platform::StartRequest& request = answers.started.first();
            if (program == "self") {
                QCOMPARE(request.program, fullPath);
                QVERIFY(request.arguments.isEmpty());
            } else {
                QCOMPARE(request.program, bin / program);
                QCOMPARE(request.arguments, QStringList{fullPath});
            }
            // Both documents and programs are started with the listed directory, written with a
            // trailing slash, as the working directory.
            QCOMPARE(request.workingDirectory, tree.Path() + '/');
        }
        // The current entry is still the opened file, and it is ticked, although every entry was
        // unticked before the double click.
        QCOMPARE(ui.List1->List(ui.List1->ListIndex()), name);
        QVERIFY(ui.List1->Selected(ui.List1->ListIndex()));
        QVERIFY(answers.messages.isEmpty());
    }

    // Enter takes the pattern and is not passed on to the text box; other keys edit as usual.
    void enterInPattern() {
        testing::TreeWithWindow tree;
        QVERIFY(tree.File("a.txt") && tree.File("b.doc") && tree.Dir("d"));
        QVERIFY(tree.OpenWindow());
        Form1& form = tree.Form();
        const testing::Form1Access& ui = tree.Ui();
        form.show();
        ui.RefreshFileList();

        ui.Text1->selectAll();
        QTest::keyClicks(ui.Text1, "*.doc");
        // Typing alone does not filter the list: all four entries are still there until Enter is
        // pressed.
        QCOMPARE(Entries(*ui.List1), (QStringList{"...", ".d", "a.txt", "b.doc"}));
        QTest::keyClick(ui.Text1, Qt::Key_Return);
        QVERIFY(ui.WaitForFileList());
        // The pattern filters only files; the parent entry and the directory ".d" stay.
        QCOMPARE(Entries(*ui.List1), (QStringList{"...", ".d", "b.doc"}));
        QCOMPARE(ui.Text1->text(), QString("*.doc"));
        // The keypad's Enter does the same.
        QTest::keyClick(ui.Text1, Qt::Key_Backspace);
        QTest::keyClick(ui.Text1, Qt::Key_Backspace);
        // Three backspaces leave "*." in the box, so the typed "txt" gives "*.txt".
        QTest::keyClick(ui.Text1, Qt::Key_Backspace);
        QTest::keyClicks(ui.Text1, "txt");
        QTest::keyClick(ui.Text1, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(ui.WaitForFileList());
        QCOMPARE(Entries(*ui.List1), (QStringList{"...", ".d", "a.txt"}));
        QCOMPARE(ui.Text1->text(), QString("*.txt"));
    }

    void controlsThatRefresh_data() {
        QTest::addColumn<QString>("control");
        // The controls are looked up by object name through findChild, so these strings must match
        // the names the form gives its button and check boxes.
        QTest::newRow("Command2") << "Command2";
        QTest::newRow("Check1(1)") << "Check1(1)";
        QTest::newRow("Check1(2)") << "Check1(2)";
    }

    void controlsThatRefresh() {
        QFETCH(QString, control);
        testing::TreeWithWindow tree;
        QVERIFY(tree.File("one") && tree.File("two"));
        QVERIFY(tree.OpenWindow());
        Form1& form = tree.Form();
        const testing::Form1Access& ui = tree.Ui();
        form.show();
        ui.RefreshFileList();
        ui.List1->SetAllSelected(false);
        ui.List1->SetListIndex(2);
        // Unticking all, moving the current entry to row 2 and making a new file after the fill
        // lets each check below tell a rebuilt list from the old one.
        QVERIFY(tree.File("three"));

        auto* button = form.findChild<QAbstractButton*>(control);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(ui.WaitForFileList());
        // The new file "three" appears, sorted between "one" and "two".
        QCOMPARE(Entries(*ui.List1), (QStringList{"...", "one", "three", "two"}));
        QVERIFY(AllTicked(*ui.List1));
        QCOMPARE(ui.List1->ListIndex(), 0);
    }

    void tickAndUntickAll_data() {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("tick all") << false << true;
        QTest::newRow("untick all") << false << false;
        QTest::newRow("tick all, empty list") << true << true;
        QTest::newRow("untick all, empty list") << true << false;
    }

    void tickAndUntickAll() {
        QFETCH(bool, empty);
        QFETCH(bool, ticked);
        Answers answers;
        testing::TreeWithWindow tree;
        QVERIFY(tree.File("one") && tree.File("two"));
        QVERIFY(tree.OpenWindow());
        const testing::Form1Access& ui = tree.Ui();
        ui.RefreshFileList();
        if (empty) {
            ui.List1->Clear();
        } else {
            // Row 1 is set to the opposite of the target, so the menu command has something to
            // change; the current entry moves to row 2, so the reset to row 0 can be seen.
            ui.List1->SetSelected(1, !ticked);
            ui.List1->SetListIndex(2);
        }
        (ticked ? ui.mnuChooseAll : ui.mnuUnChooseAll)->trigger();
        QVERIFY(AllTicked(*ui.List1, ticked));
        // An empty list has no current entry (-1) and stays empty: the command adds no rows.
        QCOMPARE(ui.List1->ListIndex(), empty ? -1 : 0);
        // Three rows: the parent entry, "one" and "two".
        QCOMPARE(ui.List1->ListCount(), empty ? 0 : 3);
        QVERIFY(answers.messages.isEmpty());
    }

    void popupMenu_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right") << int(Qt::RightButton) << true;
        QTest::newRow("left") << int(Qt::LeftButton) << false;
        QTest::newRow("middle") << int(Qt::MiddleButton) << false;
    }

    // The right button opens the menu; its command runs, the current entry is entry 0 and the
    // list has the focus afterwards.
    void popupMenu() {
        QFETCH(int, button);
        QFETCH(bool, opens);
        testing::TreeWithWindow tree;
        QVERIFY(tree.File("one") && tree.File("two") && tree.File("three"));
        QVERIFY(tree.OpenWindow());
        Form1& form = tree.Form();
        const testing::Form1Access& ui = tree.Ui();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        ui.RefreshFileList();
        ui.Text1->setFocus();

        bool shown = false;
        // The zero-delay timer runs at the first event processing after the click: if a popup is
        // open then, it must be the edit menu, and its uncheck-all command is triggered before the
        // menu is closed. With no popup nothing is triggered, and all entries stay ticked.
        QTimer::singleShot(0, &form, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            shown = menu == ui.mnuBearbeiten;
            if (menu) {
                ui.mnuUnChooseAll->trigger();
                menu->close();
            }
        });
        // Row 3 is "two", the last of "...", "one", "three", "two"; any button makes it current,
        // and only the menu command moves the current entry back to row 0.
        const QModelIndex last = ui.List1->model()->index(3, 0);
        QTest::mouseClick(ui.List1->viewport(), Qt::MouseButton(button), {},
                          ui.List1->visualRect(last).center());
        if (!opens) {
            // Without a popup no event loop runs after the click, so the timer gets its turn here.
            QCoreApplication::processEvents();
        }
        QCOMPARE(shown, opens);
        // Opening the menu ran uncheck-all, so every entry is unticked; otherwise every entry is
        // still ticked from the refresh.
        QCOMPARE(AllTicked(*ui.List1, !opens), true);
        QCOMPARE(ui.List1->ListIndex(), opens ? 0 : 3);
        if (opens) {
            QCOMPARE(form.focusWidget(), ui.List1);
        }
    }

    // A volume that cannot be made current leaves directory, list and caption as they were,
    // keeps the chosen entry, and the menu's refresh tries it again.
    void changeDriveFails_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");
        // The "loop" rows expect the system's own text for ELOOP as the prompt, in both languages,
        // since that text comes from the C library and not from the program's texts.
        const QString loopText = QString::fromLocal8Bit(std::strerror(ELOOP));
        QTest::newRow("no medium, English") << false << "/quillon-no-such-volume"
                                            << "No media in selected drive"
                                            << "Error: 68";
        QTest::newRow("no medium, German")
            << true << "/quillon-no-such-volume"
            << QString::fromUtf8("Kein Datenträger in Laufwerk") << "Fehler: 68";
        QTest::newRow("other failure") << false << "loop" << loopText << "Error: 76";
        QTest::newRow("other failure, German") << true << "loop" << loopText << "Fehler: 76";
    }

    void changeDriveFails() {
        QFETCH(bool, german);
        QFETCH(QString, volume);
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        Tree tree;
        // "loop" is a symbolic link to itself, so changing into it fails with ELOOP;
        // "/quillon-no-such-volume" is an absolute path that does not exist.
        QVERIFY(tree.File("one") && QFile::link(tree / "loop", tree / "loop"));
        const QString root = volume.startsWith('/') ? volume : tree / volume;
        // The table lists the tree and the failing root as volumes, so the drive box offers the
        // failing one; the guard puts the process's working directory back when the test ends.
        const VolumeTable table({"/", tree.Path(), root});
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(tree.Path()));
        Answers answers;
        // The language is set before the form is built, so the form's texts come from the chosen
        // language.
        SetInterfaceLanguage(german ? Language::German : Language::English);
        Form1 form;
        const testing::Form1Access ui(form);
        form.show();
        ui.RefreshFileList();
        const QString caption = form.windowTitle();
        const QString count = ui.lblCount->text();
        // Made after the list was filled: its absence below shows that neither failed change
        // reread the list.
        QVERIFY(tree.File("two"));

        Choose(*ui.Drive1, root);
        emit ui.Drive1->activated(ui.Drive1->currentIndex());
        QVERIFY(ui.WaitForFileList());
        ui.mnuRefresh->trigger();
        QVERIFY(ui.WaitForFileList());
        // English is restored before any comparison, so a failing comparison cannot leave German
        // behind for later tests.
        SetInterfaceLanguage(Language::English);

        // Two messages: one from the pick in the box and one from the refresh, which tries the
        // same volume again.
        QCOMPARE(answers.messages.size(), 2);
        for (const testing::Message& message : answers.messages) {
            QCOMPARE(message.prompt, prompt);
            QCOMPARE(message.title, title);
            QCOMPARE(message.style, 16);
        }
        QCOMPARE(QDir::currentPath(), tree.Path());
        QCOMPARE(Entries(*ui.List1), (QStringList{"...", "loop", "one"}));
        QCOMPARE(form.windowTitle(), caption);
        QCOMPARE(ui.lblCount->text(), count);
        // The box keeps the failed volume chosen, which is why the refresh tries it again.
        QCOMPARE(ui.Drive1->Drive(), root);
    }

    // The volume of the current directory keeps it; another volume returns to the directory
    // last used on it, else its root.
    void changeDrive() {
        Tree a;
        Tree b;
        QVERIFY(a.Dir("work") && a.File("work/x") && b.Dir("deep") && b.File("deep/y"));
        const VolumeTable table({"/", a.Path(), b.Path()});
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(a / "work"));
        Answers answers;
        Form1 form;
        const testing::Form1Access ui(form);
        form.show();
        ui.Drive1->RefreshVolumes();
        QCOMPARE(ui.Drive1->Drive(), a.Path());
        ui.RefreshFileList();
        QVERIFY(a.File("work/z"));

        // Choosing the volume shown already is no change: nothing is rebuilt.
        emit ui.Drive1->activated(ui.Drive1->currentIndex());
        QVERIFY(ui.WaitForFileList());
        QCOMPARE(QDir::currentPath(), a / "work");
        QCOMPARE(Entries(*ui.List1), (QStringList{"...", "x"}));
        ui.mnuRefresh->trigger();
        QVERIFY(ui.WaitForFileList());
        QCOMPARE(Entries(*ui.List1), (QStringList{"...", "x", "z"}));

        Choose(*ui.Drive1, b.Path());
        emit ui.Drive1->activated(ui.Drive1->currentIndex());
        QVERIFY(ui.WaitForFileList());
        // A volume not used before opens at its root.
        QCOMPARE(form.windowTitle(), "Quillon 1.55 - " + b.Path());
        DoubleClick(*ui.List1, ".deep");
        QCOMPARE(QDir::currentPath(), b / "deep");

        // Only the box's index changes here; the refresh then goes to the directory last used on
        // volume a, "work", and not to a's root.
        Choose(*ui.Drive1, a.Path());
        ui.mnuRefresh->trigger();
        QVERIFY(ui.WaitForFileList());
        QCOMPARE(QDir::currentPath(), a / "work");
        Choose(*ui.Drive1, b.Path());
        ui.mnuRefresh->trigger();
        QVERIFY(ui.WaitForFileList());
        // Back on b, the refresh returns to "deep", the directory last used there, which lists
        // only "y".
        QCOMPARE(Entries(*ui.List1), (QStringList{"...", "y"}));
        QVERIFY(answers.messages.isEmpty());
    }

    // Entering a directory on another volume, or leaving one by the parent entry, shows that
    // volume in the drive box, so the menu's refresh refreshes where the user is.
    void driveBoxFollowsTheDirectory() {
        Tree outer;
        QVERIFY(outer.Dir("inner/deep") && outer.File("inner/deep/y") && outer.Dir("other"));
        const QString inner = outer / "inner";
        // `inner` is a volume nested inside `outer`, so one double click on ".inner" crosses from
        // one volume to the other.
        const VolumeTable table({"/", outer.Path(), inner});
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(outer / "other"));
        Answers answers;
        Form1 form;
        const testing::Form1Access ui(form);
        form.show();
        ui.Drive1->RefreshVolumes();
        ui.RefreshFileList();
        QCOMPARE(ui.Drive1->Drive(), outer.Path());

        DoubleClick(*ui.List1, "...");
        DoubleClick(*ui.List1, ".inner");
        QCOMPARE(QDir::currentPath(), inner);
        // The box now shows the inner volume, so the refresh below rereads inner/deep and not the
        // outer volume.
        QCOMPARE(ui.Drive1->Drive(), inner);
        DoubleClick(*ui.List1, ".deep");
        ui.mnuRefresh->trigger();
        QVERIFY(ui.WaitForFileList());
        QCOMPARE(QDir::currentPath(), inner + "/deep");
        QCOMPARE(Entries(*ui.List1), (QStringList{"...", "y"}));

        DoubleClick(*ui.List1, "...");
        DoubleClick(*ui.List1, "...");
        QCOMPARE(QDir::currentPath(), outer.Path());
        // Leaving by the parent entry shows the outer volume in the box again.
        QCOMPARE(ui.Drive1->Drive(), outer.Path());
        ui.mnuRefresh->trigger();
        QVERIFY(ui.WaitForFileList());
        QCOMPARE(QDir::currentPath(), outer.Path());
        QVERIFY(answers.messages.isEmpty());
    }

    // A volume unmounted under the current directory: opening the drive box, or a refresh,
    // leaves it for the nearest folder that is still there, and box, caption and list all show
    // that one.
    void vanishedVolume_data() {
        QTest::addColumn<bool>("openBox");
        QTest::newRow("the drive box opens") << true;
        QTest::newRow("the refresh button") << false;
    }

    void vanishedVolume() {
        QFETCH(bool, openBox);
        Tree outer;
        QVERIFY(outer.Dir("vol/work") && outer.File("vol/work/x") && outer.File("here"));
        const QString volume = outer / "vol";
        // Kept in an optional so the table can be destroyed and built anew without the volume, the
        // way an unmount changes the mounted volumes.
        std::optional<VolumeTable> table(std::in_place, QStringList{"/", outer.Path(), volume});
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(volume + "/work"));
        Answers answers;
        Form1 form;
        const testing::Form1Access ui(form);
        form.show();
        ui.Drive1->RefreshVolumes();
        ui.RefreshFileList();
        QCOMPARE(ui.Drive1->Drive(), volume);

        // What an unmount leaves: the mount point empty, the directory in it gone.
        QVERIFY(QDir(volume).removeRecursively() && QDir().mkdir(volume));
        table.reset();
        table.emplace(QStringList{"/", outer.Path()});
        if (openBox) {
            // The popup is opened through the base QComboBox; opening the box alone must notice
            // the vanished volume and rebuild the list.
            static_cast<QComboBox*>(ui.Drive1)->showPopup();
            QVERIFY(ui.WaitForFileList());
            ui.Drive1->hidePopup();
        } else {
            ui.Command2->click();
            QVERIFY(ui.WaitForFileList());
        }

        // The empty mount point is the nearest folder still there; it now lies on the outer
        // volume, which the box shows.
        QCOMPARE(QDir::currentPath(), volume);
        QCOMPARE(form.windowTitle(), "Quillon 1.55 - " + volume);
        QCOMPARE(Entries(*ui.List1), QStringList{"..."});
        QCOMPARE(ui.Drive1->Drive(), outer.Path());
        // The volume that holds it is the one shown: choosing it is no change.
        emit ui.Drive1->activated(ui.Drive1->currentIndex());
        QCOMPARE(QDir::currentPath(), volume);
        QVERIFY(answers.messages.isEmpty());
    }

    // The parent entry of a folder removed with its parent leads, without a word, to the
    // nearest folder above that is still there.
    void parentEntryOfARemovedFolder() {
        Answers answers;
        testing::TreeWithWindow tree;
        QVERIFY(tree.Dir("a/b/c") && tree.File("a/kept"));
        QVERIFY(tree.OpenWindow("a/b/c"));
        Form1& form = tree.Form();
        const testing::Form1Access& ui = tree.Ui();
        form.show();
        ui.RefreshFileList();
        // Removing a/b also removes the current directory a/b/c, so its parent a/b is gone as
        // well.
        QVERIFY(QDir(tree / "a/b").removeRecursively());

        DoubleClick(*ui.List1, "...");
        // Two levels are gone, and the parent entry leads to `a`, the nearest folder that still
        // exists, with no message.
        QCOMPARE(QDir::currentPath(), tree / "a");
        QCOMPARE(form.windowTitle(), "Quillon 1.55 - " + tree / "a");
        QCOMPARE(Entries(*ui.List1), (QStringList{"...", "kept"}));
        QVERIFY(answers.messages.isEmpty());
    }

    // A hidden file reads like a directory entry and is taken for one: the change into it fails,
    // nothing is started, and the list is rebuilt (all ticked, entry 0 current) for the same
    // directory. Beside it a directory whose entry reads the same is entered by its own name.
    void hiddenFileTakenForADirectory() {
        Answers answers;
        testing::TreeWithWindow tree;
        // The directory "notes.txt" is shown with a leading dot, which makes its text the same as
        // that of the hidden file ".notes.txt".
        QVERIFY(tree.Dir("notes.txt") && tree.File("notes.txt/inside") && tree.File(".notes.txt"));
        QVERIFY(tree.OpenWindow());
        Form1& form = tree.Form();
        const testing::Form1Access& ui = tree.Ui();
        form.show();
        ui.RefreshFileList();
        QCOMPARE(Entries(*ui.List1), (QStringList{"...", ".notes.txt", ".notes.txt"}));
        // The order of the two equal texts is not fixed, so the rows are told apart by their kind;
        // with rows 1 and 2, the other row is 3 minus this one.
        const int file = ui.List1->Kind(1) == platform::EntryKind::File ? 1 : 2;
        const int directory = 3 - file;
        QCOMPARE(ui.List1->Kind(directory), platform::EntryKind::Directory);

        // The directory row is unticked, so finding it ticked afterwards shows that the list was
        // rebuilt.
        ui.List1->SetSelected(directory, false);
        ui.List1->SetListIndex(file);
        QTest::keyClick(ui.List1, Qt::Key_Return);
        QVERIFY(ui.WaitForFileList());
        QCOMPARE(QDir::currentPath(), tree.Path());
        QVERIFY(answers.started.isEmpty());
        QCOMPARE(ui.List1->ListIndex(), 0);
        QVERIFY(ui.List1->Selected(directory));

        // In the rebuilt list the two rows may have changed places, so the directory row is looked
        // up again by its kind.
        const int rebuiltDirectory = ui.List1->Kind(1) == platform::EntryKind::Directory ? 1 : 2;
        ui.List1->SetListIndex(rebuiltDirectory);
        QTest::keyClick(ui.List1, Qt::Key_Return);
        QVERIFY(ui.WaitForFileList());
        QCOMPARE(QDir::currentPath(), tree / "notes.txt");
        QCOMPARE(Entries(*ui.List1), (QStringList{"...", "inside"}));
    }
};

// QTEST_MAIN builds a full application object, which the widgets of the form need.
QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
