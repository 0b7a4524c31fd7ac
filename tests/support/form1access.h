// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/form1.h"
#include "browser/checklistbox.h"
#include "browser/drivelistbox.h"
#include "pane/richtextpane.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <array>
#include <vector>

namespace quillon::testing {

// The tests' door to the main window: every control under its layout name, the pop-up menu,
// the common dialog, the handler that rebuilds the file list, and the control lock. The window
// keeps all of them to itself; nothing else reaches them.
struct Form1Access {
    explicit Form1Access(Form1& window)
        : form(window), Label2(window.Label2), Drive1(window.Drive1), List1(window.List1),
          lblCount(window.lblCount), Frame1(window.Frame1), Picture2(window.Picture2),
          Check1(window.Check1), chkFilesOnly(Box(window, ListingOption::FilesOnly)),
          chkMarkDir(Box(window, ListingOption::MarkDirectories)),
          chkPath(Box(window, ListingOption::PathHeader)),
          chkFileLength(Box(window, ListingOption::FileSize)),
          chkErstellt(Box(window, ListingOption::Created)),
          chkZugriff(Box(window, ListingOption::Accessed)),
          chkWrite(Box(window, ListingOption::Modified)), cmdCopy(window.cmdCopy),
          Label1(window.Label1), txtVerzeichnisse(window.txtVerzeichnisse),
          lblStatus(window.lblStatus), txtVerzeichnisseCopy(window.txtVerzeichnisseCopy),
          Frame2(window.Frame2), Text1(window.Text1), Picture1(window.Picture1),
          Command2(window.Command2), cmdClear(window.cmdClear),
          cmdToClipboard(window.cmdToClipboard), cmdSave(window.cmdSave), cmdPrint(window.cmdPrint),
          cmdAbout(window.cmdAbout), Command1(window.Command1), mnuBearbeiten(window.mnuBearbeiten),
          mnuChooseAll(window.mnuChooseAll), mnuUnChooseAll(window.mnuUnChooseAll),
          mnuSpacer1(window.mnuSpacer1), mnuRefresh(window.mnuRefresh), cdlg1(window.cdlg1) {}

    // What Command2 and the filter boxes do, and the wait for the list to fill.
    void RefreshFileList() const {
        form.RefreshFileList();
        WaitForFileList();
    }
    // Gives the window its event turns until the file list holds every entry (a few seconds at
    // most: a read that never ends fails the test that waits for it).
    bool WaitForFileList() const {
        return QTest::qWaitFor([this] { return form.FileListFilled(); }, 10000);
    }
    bool Busy() const { return form.m_busy; }
    // The controls of the lock, in the order it disables and enables them.
    const std::vector<QWidget*>& LockedControls() const { return form.m_lockOrder; }

    Form1& form;
    QLabel* const Label2;
    DriveListBox* const Drive1;
    CheckListBox* const List1;
    QLabel* const lblCount;
    QGroupBox* const Frame1;
    QWidget* const Picture2;
    const std::array<QCheckBox*, 3> Check1;
    QCheckBox* const chkFilesOnly;
    QCheckBox* const chkMarkDir;
    QCheckBox* const chkPath;
    QCheckBox* const chkFileLength;
    QCheckBox* const chkErstellt;
    QCheckBox* const chkZugriff;
    QCheckBox* const chkWrite;
    QPushButton* const cmdCopy;
    QLabel* const Label1;
    RichTextPane* const txtVerzeichnisse;
    QLabel* const lblStatus;
    RichTextPane* const txtVerzeichnisseCopy;
    QGroupBox* const Frame2;
    QLineEdit* const Text1;
    QWidget* const Picture1;
    QPushButton* const Command2;
    QPushButton* const cmdClear;
    QPushButton* const cmdToClipboard;
    QPushButton* const cmdSave;
    QPushButton* const cmdPrint;
    QPushButton* const cmdAbout;
    QPushButton* const Command1;
    QMenu* const mnuBearbeiten;
    QAction* const mnuChooseAll;
    QAction* const mnuUnChooseAll;
    QAction* const mnuSpacer1;
    QAction* const mnuRefresh;
    dialogs::CommonDialog& cdlg1;

private:
    static QCheckBox* Box(const Form1& window, ListingOption option) {
        return window.m_options.boxes[OptionIndex(option)];
    }
};

} // namespace quillon::testing
