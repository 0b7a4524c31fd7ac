#pragma once

#include "browser/navigation.h"
#include "dialogs/commondialog.h"
#include "listing/structurecopy.h"

#include <QWidget>

#include <array>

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
class RichTextPane;

// The main window: its layout, the routing of every user action to its handler, and the lock
// that keeps the user off the controls while a listing runs. Each handler passes the command
// what it acts on, never the window. The controls are public under their layout names for the
// tests that drive the window.
class Form1 : public QWidget, private ListingOptions, private ListingRun, private FileListOwner {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // Applies the interface texts, shows the window and fills the file list.
    void Load();

    void RefreshFileList() override;
    void ChangeDrive();

    // The control lock: disables (busy) or enables the controls of LockedControls in their
    // order. While it holds, closing the window waits for the run to wind down.
    void SetBusy(bool busy) override;
    bool Busy() const { return m_busy; }
    static constexpr std::size_t kLockedControlCount = 20;
    std::array<QWidget*, kLockedControlCount> LockedControls() const;

    // True once the window has been asked to close; a long run stops at its next entry.
    bool UnloadRequested() const override { return m_unloadRequested; }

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

    platform::CommonDialog cdlg1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateMenu();
    void SetTabOrder();
    void ConnectEvents();
    void ApplyInterfaceTexts();
    void CenterOnScreen();
    void WaitUntilExposed();
    void ShowListMenu(const QPoint& globalPos);

    bool IsOn(ListingOption option) const override;

    void Command1_Click();
    void cmdCopy_Click();
    void Check1_Click(int index);
    void Command2_Click();
    void Drive1_Change();
    void List1_DblClick();
    void List1_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    void List1_KeyDown(QKeyEvent* key);
    void Text1_KeyPress();
    void mnuChooseAll_Click();
    void mnuUnChooseAll_Click();
    void mnuRefresh_Click();
    void cmdClear_Click();
    void cmdToClipboard_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdAbout_Click();

    bool m_unloadRequested = false;
    bool m_busy = false;
};

} // namespace quillon
