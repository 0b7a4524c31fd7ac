#pragma once

#include "platform/commondialog.h"

#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace quillon {

class RichTextPane;
namespace platform {
class CheckListBox;
class DriveListBox;
} // namespace platform

// The main window. Its controls are public so the subsystems that act on them (listing,
// browser, output, about) and the tests reach them by their layout names.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // Applies the interface texts, shows the window and fills the file list.
    void Load();

    void RefreshFileList();
    void ChangeDrive();

    // True once the window has been asked to close; a long run stops at its next entry.
    bool UnloadRequested() const { return m_unloadRequested; }
    // A long run marks itself so that closing the window waits for it to wind down.
    void SetRunActive(bool active) { m_runActive = active; }
    bool RunActive() const { return m_runActive; }

    QLabel* Label2 = nullptr;
    platform::DriveListBox* Drive1 = nullptr;
    platform::CheckListBox* List1 = nullptr;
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

    void Command1_Click();
    void cmdCopy_Click();
    void Check1_Click(int index);
    void Command2_Click();
    void Drive1_Change();
    void List1_DblClick();
    void List1_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    void Text1_KeyPress(int& keyAscii);
    void mnuChooseAll_Click();
    void mnuUnChooseAll_Click();
    void mnuRefresh_Click();
    void cmdClear_Click();
    void cmdToClipboard_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdAbout_Click();

    bool m_unloadRequested = false;
    bool m_runActive = false;
};

} // namespace quillon
