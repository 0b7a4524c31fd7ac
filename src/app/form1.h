// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dialogs/commondialog.h"
#include "listing/listingoptions.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <span>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace quillon {

class CheckListBox;
class DriveListBox;
class FileListRefresh;
class RichTextPane;
struct ControlSpec;

namespace testing {
struct Form1Access;
}

// The main window: its layout, the routing of every user action to its handler, and the lock
// that keeps the user off the controls while a listing run goes on. Each handler passes the
// command what it acts on, never the window. What differs from control to control (texts, the
// option a box stands for, the place in the lock) comes from the layout table.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // Applies the interface texts, shows the window and starts filling the file list.
    void Load();
    // Whether the file list holds every entry of its directory; it fills after Load and after
    // each refresh while the window goes on answering.
    bool FileListFilled() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The tests' door to the controls and the lock (tests/support/form1access.h).
    friend struct testing::Form1Access;

    // The listing options as the option boxes show them, read anew at each ask: a run reads
    // the one box its lock leaves free at every file line.
    class OptionBoxes final : public ListingOptions {
    public:
        bool IsOn(ListingOption option) const override;
        std::array<QCheckBox*, kListingOptionCount> boxes{};
    };

    void CreateControls();
    void SizeTicks(std::span<const ControlSpec> layout);
    void CreateMenu();
    void SetTabOrder();
    void ConnectEvents();
    void ApplyInterfaceTexts();
    void NameForScreenReaders();
    void CenterOnScreen();
    void WaitUntilExposed();
    void ShowListMenu(const QPoint& globalPos);

    void RefreshFileList();
    void ChangeDrive();
    // The drive box's volume went away: the list leaves it before the box offers the others.
    void Drive1_VolumeGone();
    // The control lock: disables (busy) or enables the controls of m_lockOrder in their order.
    // While it holds, closing the window waits for the run to wind down.
    void SetBusy(bool busy);

    void Command1_Click();
    void cmdCopy_Click();
    void Check1_Click(int index);
    void Command2_Click();
    void Drive1_Change();
    void List1_DblClick();
    void List1_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    bool List1_KeyDown(const QKeyEvent& key);
    void Text1_KeyPress();
    void mnuChooseAll_Click();
    void mnuUnChooseAll_Click();
    void mnuRefresh_Click();
    void cmdClear_Click();
    void cmdToClipboard_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdAbout_Click();

    // Every control under its layout name. The option boxes are read through m_options, which
    // the layout table fills; their members name them for a reader of the code and a debugger.
    QLabel* Label2 = nullptr;
    DriveListBox* Drive1 = nullptr;
    CheckListBox* List1 = nullptr;
    QLabel* lblCount = nullptr;
    QGroupBox* Frame1 = nullptr;
    QWidget* Picture2 = nullptr;
    // Indexes 1 (hidden files) and 2 (system files); index 0 is unused.
    std::array<QCheckBox*, 3> Check1{};
    QCheckBox* chkFilesOnly = nullptr;
    QCheckBox* chkMarkDir = nullptr;
    QCheckBox* chkPath = nullptr;
    QCheckBox* chkFileLength = nullptr;
    QCheckBox* chkErstellt = nullptr;
    QCheckBox* chkZugriff = nullptr;
    QCheckBox* chkWrite = nullptr;
    QPushButton* cmdCopy = nullptr;
    QLabel* Label1 = nullptr;
    RichTextPane* txtVerzeichnisse = nullptr;
    QLabel* lblStatus = nullptr;
    RichTextPane* txtVerzeichnisseCopy = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QWidget* Picture1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdToClipboard = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdAbout = nullptr;
    QPushButton* Command1 = nullptr;

    QMenu* mnuBearbeiten = nullptr;
    QAction* mnuChooseAll = nullptr;
    QAction* mnuUnChooseAll = nullptr;
    QAction* mnuSpacer1 = nullptr;
    QAction* mnuRefresh = nullptr;

    dialogs::CommonDialog cdlg1;
    // Fills List1; a child of it.
    FileListRefresh* m_fileList = nullptr;

    // Every control beside its row of the layout table, in the table's order.
    struct Placed {
        const ControlSpec* entry;
        QWidget* control;
    };
    std::vector<Placed> m_controls;
    OptionBoxes m_options;
    std::vector<QWidget*> m_lockOrder;
    QPointer<QWidget> m_focusBeforeLock;
    // Owns txtVerzeichnisseCopy, which is no child of the window.
    std::unique_ptr<RichTextPane> m_scratchCopy;
    bool m_unloadRequested = false;
    bool m_busy = false;
};

} // namespace quillon
