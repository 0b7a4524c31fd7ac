// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/form1.h"

#include "about/frmabout.h"
#include "app/layouttable_p.h"
#include "app/windowaccessible_p.h"
#include "browser/checklistbox.h"
#include "browser/drivelistbox.h"
#include "browser/filelist.h"
#include "browser/navigation.h"
#include "output/panecommands.h"
#include "output/printcommand.h"
#include "pane/richtextpane.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "shared/fixedtexts.h"
#include "shared/interfacetexts.h"
#include "shared/programicon.h"
#include "shared/twips.h"
#include "shared/windowfont.h"
#include "structurecopy/statusspeech.h"
#include "structurecopy/structurecopy.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace quillon {
namespace {

constexpr QSize kPictureTwips{240, 240};

QIcon PictureFor(const char* name) {
    struct Picture {
        const char* control;
        const char* theme;
        const char* fallback;
    };
    static constexpr Picture kPictures[] = {
        {"cmdCopy", "edit-copy", ":/resources/icons/copystructure.png"},
        {"cmdSave", "document-save", ":/resources/icons/save.png"},
        {"cmdPrint", "document-print", ":/resources/icons/print.png"},
    };
    for (const Picture& picture : kPictures) {
        if (qstrcmp(picture.control, name) == 0) {
            return QIcon::fromTheme(QLatin1String(picture.theme),
                                    QIcon(QLatin1String(picture.fallback)));
        }
    }
    return {};
}

// An option box takes a click anywhere in the width the layout gives it, as its caption's own
// line does, not only on its tick and caption: the blank part of a wide box is still the box.
class OptionBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

QWidget* CreateControl(const ControlSpec& entry, QWidget* parent) {
    const QString caption = entry.caption ? QString::fromUtf16(entry.caption) : QString();
    switch (entry.kind) {
    case ControlKind::Label:
        return new QLabel(caption, parent);
    case ControlKind::DriveList:
        return new DriveListBox(parent);
    case ControlKind::CheckList:
        return new CheckListBox(parent);
    case ControlKind::Frame:
        return new QGroupBox(caption, parent);
    case ControlKind::Container:
        return new QWidget(parent);
    case ControlKind::CheckBox:
        return new OptionBox(caption, parent);
    case ControlKind::PictureButton: {
        auto* button = new QPushButton(parent);
        button->setIcon(PictureFor(entry.name));
        return button;
    }
    case ControlKind::Button:
        return new QPushButton(caption, parent);
    case ControlKind::RichText:
    case ControlKind::HiddenRichText:
        return new RichTextPane(parent);
    case ControlKind::LineEdit:
        return new QLineEdit(caption, parent);
    }
    return nullptr;
}

// The caption stands on the frame's top line, so the layout's positions inside the frame keep
// their distance from the line; the line runs through the middle of the caption at any DPI.
void DrawFrameLine(QGroupBox& frame) {
    const int captionMiddle = QFontMetrics(frame.font()).height() / 2;
    frame.setStyleSheet(
        QStringLiteral(
            "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: %1px; }"
            "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }")
            .arg(captionMiddle));
}

void SetCaption(QWidget& control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(text);
    } else if (auto* frame = qobject_cast<QGroupBox*>(&control)) {
        frame->setTitle(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        edit->setText(text);
    }
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    // No registration of common controls: Qt's widgets need none.
    InstallWindowAccessibility();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QLatin1String(fixed::kDesignCaption));
    setWindowIcon(ProgramIcon());
    setFont(WindowFont());
    CreateControls();
    CreateMenu();
    SetTabOrder();
    ConnectEvents();
}

Form1::~Form1() = default;

void Form1::CreateControls() {
    const std::span<const ControlSpec> layout = MainWindowLayout();
    const std::vector<QWidget*> controls =
        BuildFromTwips(*this, kMainWindowTwips, layout, &CreateControl);

    std::size_t locked = 0;
    for (const ControlSpec& entry : layout) {
        locked += entry.lockPlace > 0 ? 1 : 0;
    }
    m_lockOrder.assign(locked, nullptr);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const ControlSpec& entry = layout[i];
        QWidget* control = controls[i];
        m_controls.push_back({&entry, control});
        // Set on each control: a frame's style sheet would otherwise hand its children the
        // application font instead of the window's.
        control->setFont(font());
        if (entry.toolTip) {
            control->setToolTip(QString::fromUtf16(entry.toolTip));
        }
        if (!TakesFocus(entry)) {
            control->setFocusPolicy(Qt::NoFocus);
        }
        if (entry.kind == ControlKind::Frame) {
            DrawFrameLine(*static_cast<QGroupBox*>(control));
        }
        if (entry.kind == ControlKind::PictureButton) {
            // 16 by 16 pixels at 96 DPI, and as large on the screen at any other.
            static_cast<QPushButton*>(control)->setIconSize(
                TwipsScale(screen()).ToPixels(kPictureTwips));
        }
        if (entry.option) {
            auto* box = static_cast<QCheckBox*>(control);
            box->setChecked(OptionRow(*entry.option).atStart);
            m_options.boxes[OptionIndex(*entry.option)] = box;
        }
        if (entry.lockPlace > 0) {
            m_lockOrder[static_cast<std::size_t>(entry.lockPlace - 1)] = control;
        }
    }

    Label2 = NamedControl<QLabel>(controls, "Label2");
    Drive1 = NamedControl<DriveListBox>(controls, "Drive1");
    List1 = NamedControl<CheckListBox>(controls, "List1");
    lblCount = NamedControl<QLabel>(controls, "lblCount");
    Frame1 = NamedControl<QGroupBox>(controls, "Frame1");
    Picture2 = NamedControl<QWidget>(controls, "Picture2");
    Check1[1] = NamedControl<QCheckBox>(controls, "Check1(1)");
    Check1[2] = NamedControl<QCheckBox>(controls, "Check1(2)");
    chkFilesOnly = NamedControl<QCheckBox>(controls, "chkFilesOnly");
    chkMarkDir = NamedControl<QCheckBox>(controls, "chkMarkDir");
    chkPath = NamedControl<QCheckBox>(controls, "chkPath");
    chkFileLength = NamedControl<QCheckBox>(controls, "chkFileLength");
    chkErstellt = NamedControl<QCheckBox>(controls, "chkErstellt");
    chkZugriff = NamedControl<QCheckBox>(controls, "chkZugriff");
    chkWrite = NamedControl<QCheckBox>(controls, "chkWrite");
    cmdCopy = NamedControl<QPushButton>(controls, "cmdCopy");
    Label1 = NamedControl<QLabel>(controls, "Label1");
    txtVerzeichnisse = NamedControl<RichTextPane>(controls, "txtVerzeichnisse");
    lblStatus = NamedControl<QLabel>(controls, "lblStatus");
    txtVerzeichnisseCopy = NamedControl<RichTextPane>(controls, "txtVerzeichnisseCopy");
    Frame2 = NamedControl<QGroupBox>(controls, "Frame2");
    Text1 = NamedControl<QLineEdit>(controls, "Text1");
    Picture1 = NamedControl<QWidget>(controls, "Picture1");
    Command2 = NamedControl<QPushButton>(controls, "Command2");
    cmdClear = NamedControl<QPushButton>(controls, "cmdClear");
    cmdToClipboard = NamedControl<QPushButton>(controls, "cmdToClipboard");
    cmdSave = NamedControl<QPushButton>(controls, "cmdSave");
    cmdPrint = NamedControl<QPushButton>(controls, "cmdPrint");
    cmdAbout = NamedControl<QPushButton>(controls, "cmdAbout");
    Command1 = NamedControl<QPushButton>(controls, "Command1");

    QFont bold = font();
    bold.setBold(true);
    List1->setFont(bold);
    SizeTicks(layout);
    lblCount->setEnabled(false);
    ReadAsEnabled(*lblCount);
    lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblStatus->setAttribute(Qt::WA_TranslucentBackground);
    lblStatus->setAutoFillBackground(false);
    // The label names entries during a run; a name is never markup, whatever it looks like.
    lblStatus->setTextFormat(Qt::PlainText);
    StatusSpeech::Install(*lblStatus);
    AnnounceTitleChanges(*this,
                         [this](const QString& place) { StatusSpeech::Say(*lblStatus, place); });
    // The scratch copy is never shown. Out of the window's children it stays out of what
    // assistive tools list as the window's controls; its font, set above, stays the window's, in
    // which its text is laid out for printing.
    txtVerzeichnisseCopy->hide();
    txtVerzeichnisseCopy->setParent(nullptr);
    m_scratchCopy.reset(txtVerzeichnisseCopy);

    // A caption over one control is that control's label: it names the control for a screen
    // reader and relates the two.
    Label1->setBuddy(txtVerzeichnisse);
    Label2->setBuddy(Drive1);
    NameForScreenReaders();
    m_fileList = new FileListRefresh(*List1);
}

// Styles draw ticks of their own size, some larger than the smallest option box is tall, and
// make a list row as tall as its tick and more. Every tick here is as large as that box and a
// list row as tall as its font, whatever the style: each option box shows its tick whole, and
// the list shows as many rows as its design height holds rows of its font.
void Form1::SizeTicks(std::span<const ControlSpec> layout) {
    int boxTwips = std::numeric_limits<int>::max();
    for (const ControlSpec& entry : layout) {
        if (entry.kind == ControlKind::CheckBox) {
            boxTwips = std::min(boxTwips, entry.twips.height());
        }
    }
    const int tick = TwipsScale(screen()).ToPixels(QSize(boxTwips, boxTwips)).height();
    const int row = std::max(tick, QFontMetrics(List1->font()).height());
    Picture2->setStyleSheet(
        QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(tick));
    List1->setStyleSheet(QStringLiteral("QListView::indicator { width: %1px; height: %1px; }"
                                        "QListView::item { height: %2px; }")
                             .arg(tick)
                             .arg(row));
}

void Form1::CreateMenu() {
    mnuBearbeiten = new QMenu(QString::fromUtf16(fixed::kMenuEdit), this);
    mnuBearbeiten->setObjectName(QStringLiteral("mnuBearbeiten"));
    mnuChooseAll = mnuBearbeiten->addAction(QString::fromUtf16(fixed::kMenuChooseAll));
    mnuChooseAll->setObjectName(QStringLiteral("mnuChooseAll"));
    mnuUnChooseAll = mnuBearbeiten->addAction(QString::fromUtf16(fixed::kMenuUnChooseAll));
    mnuUnChooseAll->setObjectName(QStringLiteral("mnuUnChooseAll"));
    mnuSpacer1 = mnuBearbeiten->addSeparator();
    mnuSpacer1->setObjectName(QStringLiteral("mnuSpacer1"));
    mnuRefresh = mnuBearbeiten->addAction(QString::fromUtf16(fixed::kMenuRefresh));
    mnuRefresh->setObjectName(QStringLiteral("mnuRefresh"));
}

void Form1::SetTabOrder() {
    std::vector<Placed> focusable;
    std::copy_if(m_controls.begin(), m_controls.end(), std::back_inserter(focusable),
                 [](const Placed& placed) { return TakesFocus(*placed.entry); });
    std::sort(focusable.begin(), focusable.end(),
              [](const Placed& a, const Placed& b) { return a.entry->tab < b.entry->tab; });
    for (std::size_t i = 1; i < focusable.size(); ++i) {
        QWidget::setTabOrder(focusable[i - 1].control, focusable[i].control);
    }
}

void Form1::ConnectEvents() {
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &Form1::cmdCopy_Click);
    connect(Check1[1], &QCheckBox::clicked, this, [this] { Check1_Click(1); });
    connect(Check1[2], &QCheckBox::clicked, this, [this] { Check1_Click(2); });
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Drive1, &DriveListBox::Change, this, &Form1::Drive1_Change);
    connect(Drive1, &DriveListBox::ShownVolumeGone, this, &Form1::Drive1_VolumeGone);
    connect(m_fileList, &FileListRefresh::Captioned, this, &QWidget::setWindowTitle);
    connect(m_fileList, &FileListRefresh::Counted, lblCount, &QLabel::setText);
    connect(m_fileList, &FileListRefresh::LeftVanishedDirectory, Drive1,
            &DriveListBox::ShowCurrentVolume);
    connect(List1, &QAbstractItemView::doubleClicked, this, &Form1::List1_DblClick);
    List1->viewport()->installEventFilter(this); // List1_MouseDown
    List1->installEventFilter(this);             // List1_KeyDown
    connect(Text1, &QLineEdit::returnPressed, this, &Form1::Text1_KeyPress);
    connect(mnuChooseAll, &QAction::triggered, this, &Form1::mnuChooseAll_Click);
    connect(mnuUnChooseAll, &QAction::triggered, this, &Form1::mnuUnChooseAll_Click);
    connect(mnuRefresh, &QAction::triggered, this, &Form1::mnuRefresh_Click);
    connect(cmdClear, &QPushButton::clicked, this, &Form1::cmdClear_Click);
    connect(cmdToClipboard, &QPushButton::clicked, this, &Form1::cmdToClipboard_Click);
    connect(cmdSave, &QPushButton::clicked, this, &Form1::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &Form1::cmdPrint_Click);
    connect(cmdAbout, &QPushButton::clicked, this, &Form1::cmdAbout_Click);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress) {
        // A disabled list still passes presses to this filter: the lock keeps the menu out.
        if (!List1->isEnabled()) {
            return true;
        }
        auto* mouse = static_cast<QMouseEvent*>(event);
        List1_MouseDown(mouse->button(), mouse->globalPosition().toPoint());
        // The right button is the menu's alone: passed on, it would make the clicked entry
        // current after the menu's command has chosen entry 0.
        return mouse->button() == Qt::RightButton;
    }
    if (watched == List1 && event->type() == QEvent::KeyPress && List1->isEnabled()) {
        // A key the window gives no meaning on the list, Tab among them, goes on to the list
        // as it came: marked as ignored, the list's Tab would reach the window and move the
        // focus a second time.
        return List1_KeyDown(*static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::ApplyInterfaceTexts() {
    std::vector<Placed> texts;
    std::copy_if(m_controls.begin(), m_controls.end(), std::back_inserter(texts),
                 [](const Placed& placed) { return placed.entry->textStep > 0; });
    std::sort(texts.begin(), texts.end(), [](const Placed& a, const Placed& b) {
        return a.entry->textStep < b.entry->textStep;
    });
    for (const Placed& placed : texts) {
        if (placed.entry->captionText) {
            SetCaption(*placed.control, LoadResString(*placed.entry->captionText));
        }
        if (placed.entry->toolTipText) {
            placed.control->setToolTip(LoadResString(*placed.entry->toolTipText));
        }
    }
    NameForScreenReaders();
}

// Names a screen reader needs besides the labels' own: a button that shows a picture or a sign
// says in its tool tip what it does.
void Form1::NameForScreenReaders() {
    for (const Placed& placed : m_controls) {
        auto* button = qobject_cast<QAbstractButton*>(placed.control);
        if (placed.entry->toolTip && button != nullptr) {
            NameByToolTip(*button);
        }
    }
}

void Form1::CenterOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void Form1::Load() {
    ApplyInterfaceTexts();
    CenterOnScreen();
    show();
    // The window opens with the focus on the list also where no window manager hands it the
    // keyboard (a bare X server, a kiosk session).
    activateWindow();
    List1->setFocus();
    WaitUntilExposed();
    repaint();
    RefreshFileList();
}

// A window is painted on screen only once the window system has exposed it; until then a
// repaint paints nothing, and the first frame the user saw would already hold the whole list.
void Form1::WaitUntilExposed() {
    constexpr int kMostMs = 1000;
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < kMostMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!windowHandle()->isExposed()) {
            QThread::msleep(5);
        }
    }
}

bool Form1::FileListFilled() const {
    return !m_fileList->Reading();
}

void Form1::RefreshFileList() {
    m_fileList->Start(Text1->text());
}

void Form1::Drive1_VolumeGone() {
    RefreshFileList();
    Drive1->ShowCurrentVolume();
}

void Form1::ChangeDrive() {
    quillon::ChangeDrive(*Drive1, [this] { RefreshFileList(); });
}

void Form1::SetBusy(bool busy) {
    // Locking the control that has the focus hands the focus on to another; a keyboard user
    // gets it back where it was (on the copy button, to collect one more run) once the lock ends.
    if (busy) {
        m_focusBeforeLock = focusWidget();
    }
    for (QWidget* control : m_lockOrder) {
        control->setEnabled(!busy);
    }
    m_busy = busy;
    if (!busy && m_focusBeforeLock && m_focusBeforeLock->isEnabled()) {
        m_focusBeforeLock->setFocus(Qt::OtherFocusReason);
    }
}

bool Form1::OptionBoxes::IsOn(ListingOption option) const {
    return boxes.at(OptionIndex(option))->isChecked();
}

void Form1::closeEvent(QCloseEvent* event) {
    m_unloadRequested = true;
    if (m_busy) {
        // The run sees the request at its next entry, winds down and closes the window then.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Form1::Command1_Click() {
    close();
}

void Form1::cmdCopy_Click() {
    StatusSpeech speech(*lblStatus);
    const ListingOutcome outcome =
        StructureCopy(*txtVerzeichnisse, *lblStatus, m_options,
                      {.lockControls = [this](bool locked) { SetBusy(locked); },
                       .closeRequested = [this] { return m_unloadRequested; }});
    speech.Finished(outcome);
    if (m_unloadRequested) {
        // The window was closed during the run and waited for it; it has no use for a message.
        close();
    } else if (const auto message = MessageAfterRun(outcome)) {
        platform::MsgBox(message->prompt, message->style, message->title);
    }
}

void Form1::Check1_Click(int /*index*/) {
    RefreshFileList();
}

void Form1::Command2_Click() {
    RefreshFileList();
}

void Form1::Drive1_Change() {
    ChangeDrive();
}

void Form1::List1_DblClick() {
    OpenCurrentEntry(*List1, *Drive1, [this] { RefreshFileList(); });
}

void Form1::List1_MouseDown(Qt::MouseButton button, const QPoint& globalPos) {
    if (button != Qt::RightButton) {
        return;
    }
    ShowListMenu(globalPos);
}

// The keyboard's way to what the mouse does on the list: the menu key or Shift+F10 opens the
// pop-up menu at the current entry, Enter acts like a double-click. Other keys are the list's.
bool Form1::List1_KeyDown(const QKeyEvent& key) {
    const bool menuKey = key.key() == Qt::Key_Menu ||
                         (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        const QRect entry = List1->visualRect(List1->currentIndex());
        const QPoint at = entry.isValid() ? entry.bottomLeft() : QPoint(0, 0);
        ShowListMenu(List1->viewport()->mapToGlobal(at));
        return true;
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        List1_DblClick();
        return true;
    }
    return false;
}

void Form1::ShowListMenu(const QPoint& globalPos) {
    mnuBearbeiten->exec(globalPos);
    List1->setFocus();
}

// Enter confirms the pattern; the line edit inserts nothing for it.
void Form1::Text1_KeyPress() {
    RefreshFileList();
}

void Form1::mnuChooseAll_Click() {
    TickAll(*List1, true);
}

void Form1::mnuUnChooseAll_Click() {
    TickAll(*List1, false);
}

void Form1::mnuRefresh_Click() {
    ChangeDrive();
}

void Form1::cmdClear_Click() {
    ClearPane(*txtVerzeichnisse);
}

void Form1::cmdToClipboard_Click() {
    PaneToClipboard(*txtVerzeichnisse);
}

void Form1::cmdSave_Click() {
    SavePane(*txtVerzeichnisse, *txtVerzeichnisseCopy, cdlg1);
}

void Form1::cmdPrint_Click() {
    PrintPane(*txtVerzeichnisse, *txtVerzeichnisseCopy, cdlg1, platform::CurrentPrinter(), font());
}

void Form1::cmdAbout_Click() {
    ShowAbout(this);
}

} // namespace quillon
