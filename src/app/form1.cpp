#include "app/form1.h"

#include "about/frmabout.h"
#include "app/layouttable.h"
#include "browser/checklistbox.h"
#include "browser/drivelistbox.h"
#include "browser/filelist.h"
#include "output/panecommands.h"
#include "output/printcommand.h"
#include "pane/richtextpane.h"
#include "platform/printer.h"
#include "shared/fixedtexts.h"
#include "shared/interfacetexts.h"
#include "shared/programicon.h"
#include "shared/twips.h"
#include "shared/windowfont.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace quillon {
namespace {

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

QWidget* CreateControl(const ControlSpec& entry, QWidget* parent) {
    const QString caption = entry.caption ? QString::fromUtf16(entry.caption) : QString();
    switch (entry.kind) {
    case ControlKind::Label:
        return new QLabel(caption, parent);
    case ControlKind::DriveList:
        return new DriveListBox(parent);
    case ControlKind::CheckList:
        return new CheckListBox(parent);
    case ControlKind::Frame: {
        auto* frame = new QGroupBox(caption, parent);
        // The caption stands on the frame's top line, so the layout's positions inside the
        // frame keep their distance from the line.
        frame->setStyleSheet(QStringLiteral(
            "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
            "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
        return frame;
    }
    case ControlKind::Container:
        return new QWidget(parent);
    case ControlKind::CheckBox:
        return new QCheckBox(caption, parent);
    case ControlKind::PictureButton: {
        auto* button = new QPushButton(parent);
        button->setIcon(PictureFor(entry.name));
        button->setIconSize(QSize(16, 16));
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

template <typename T> T* Control(const QHash<QString, QWidget*>& controls, const char* name) {
    auto* control = qobject_cast<T*>(controls.value(QLatin1String(name)));
    Q_ASSERT(control);
    return control;
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    // No registration of common controls: Qt's widgets need none.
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
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const qreal dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    setFixedSize(TwipsToPixels(kMainWindowTwips.width(), dpiX),
                 TwipsToPixels(kMainWindowTwips.height(), dpiY));

    QHash<QString, QWidget*> controls;
    for (const ControlSpec& entry : MainWindowLayout()) {
        QWidget* container =
            entry.container ? controls.value(QLatin1String(entry.container)) : this;
        QWidget* control = CreateControl(entry, container);
        control->setObjectName(QLatin1String(entry.name));
        // Set on each control: a frame's style sheet would otherwise hand its children the
        // application font instead of the window's.
        control->setFont(font());
        control->setGeometry(TwipsToPixels(entry.twips, dpiX, dpiY));
        if (entry.toolTip) {
            control->setToolTip(QString::fromUtf16(entry.toolTip));
        }
        if (!TakesFocus(entry)) {
            control->setFocusPolicy(Qt::NoFocus);
        }
        controls.insert(QLatin1String(entry.name), control);
    }

    Label2 = Control<QLabel>(controls, "Label2");
    Drive1 = Control<DriveListBox>(controls, "Drive1");
    List1 = Control<CheckListBox>(controls, "List1");
    lblCount = Control<QLabel>(controls, "lblCount");
    Frame1 = Control<QGroupBox>(controls, "Frame1");
    Picture2 = controls.value(QStringLiteral("Picture2"));
    Check1[1] = Control<QCheckBox>(controls, "Check1(1)");
    Check1[2] = Control<QCheckBox>(controls, "Check1(2)");
    chkFilesOnly = Control<QCheckBox>(controls, "chkFilesOnly");
    chkMarkDir = Control<QCheckBox>(controls, "chkMarkDir");
    chkPath = Control<QCheckBox>(controls, "chkPath");
    chkFileLength = Control<QCheckBox>(controls, "chkFileLength");
    chkErstellt = Control<QCheckBox>(controls, "chkErstellt");
    chkZugriff = Control<QCheckBox>(controls, "chkZugriff");
    chkWrite = Control<QCheckBox>(controls, "chkWrite");
    cmdCopy = Control<QPushButton>(controls, "cmdCopy");
    Label1 = Control<QLabel>(controls, "Label1");
    txtVerzeichnisse = Control<RichTextPane>(controls, "txtVerzeichnisse");
    lblStatus = Control<QLabel>(controls, "lblStatus");
    txtVerzeichnisseCopy = Control<RichTextPane>(controls, "txtVerzeichnisseCopy");
    Frame2 = Control<QGroupBox>(controls, "Frame2");
    Text1 = Control<QLineEdit>(controls, "Text1");
    Picture1 = controls.value(QStringLiteral("Picture1"));
    Command2 = Control<QPushButton>(controls, "Command2");
    cmdClear = Control<QPushButton>(controls, "cmdClear");
    cmdToClipboard = Control<QPushButton>(controls, "cmdToClipboard");
    cmdSave = Control<QPushButton>(controls, "cmdSave");
    cmdPrint = Control<QPushButton>(controls, "cmdPrint");
    cmdAbout = Control<QPushButton>(controls, "cmdAbout");
    Command1 = Control<QPushButton>(controls, "Command1");

    QFont bold = font();
    bold.setBold(true);
    List1->setFont(bold);
    lblCount->setEnabled(false);
    lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblStatus->setAttribute(Qt::WA_TranslucentBackground);
    lblStatus->setAutoFillBackground(false);
    // The label names entries during a run; a name is never markup, whatever it looks like.
    lblStatus->setTextFormat(Qt::PlainText);
    txtVerzeichnisseCopy->hide();

    Check1[2]->setChecked(true);
    Check1[1]->setChecked(true);

    // The picture buttons carry their meaning in the tool tip alone; a screen reader reads it too.
    for (QPushButton* button : {cmdCopy, cmdSave, cmdPrint, cmdAbout}) {
        button->setAccessibleName(button->toolTip());
    }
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
    std::vector<const ControlSpec*> focusable;
    for (const ControlSpec& entry : MainWindowLayout()) {
        if (TakesFocus(entry)) {
            focusable.push_back(&entry);
        }
    }
    std::sort(focusable.begin(), focusable.end(),
              [](const ControlSpec* a, const ControlSpec* b) { return a->tab < b->tab; });
    QWidget* previous = nullptr;
    for (const ControlSpec* entry : focusable) {
        auto* control = findChild<QWidget*>(QLatin1String(entry->name));
        if (previous) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

void Form1::ConnectEvents() {
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &Form1::cmdCopy_Click);
    connect(Check1[1], &QCheckBox::clicked, this, [this] { Check1_Click(1); });
    connect(Check1[2], &QCheckBox::clicked, this, [this] { Check1_Click(2); });
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Drive1, &DriveListBox::Change, this, &Form1::Drive1_Change);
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
        auto* key = static_cast<QKeyEvent*>(event);
        List1_KeyDown(key);
        return key->isAccepted();
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::ApplyInterfaceTexts() {
    chkFilesOnly->setText(LoadResString(TextId::FilesOnlyOption));
    Label2->setText(LoadResString(TextId::DriveDirectoryLabel));
    Label1->setText(LoadResString(TextId::CopiedTextLabel));
    cmdCopy->setToolTip(LoadResString(TextId::CopyStructureTip));
    Frame2->setTitle(LoadResString(TextId::FileFilterFrame));
    Command2->setText(LoadResString(TextId::RefreshButton));
    cmdClear->setText(LoadResString(TextId::ClearTextButton));
    cmdToClipboard->setText(LoadResString(TextId::ToClipboardButton));
    cmdSave->setToolTip(LoadResString(TextId::SaveTip));
    cmdPrint->setToolTip(LoadResString(TextId::PrintTip));
    cmdAbout->setToolTip(LoadResString(TextId::AboutTip));
    Command1->setText(LoadResString(TextId::ExitButton));
    Frame1->setTitle(LoadResString(TextId::OptionsFrame));
    Check1[2]->setText(LoadResString(TextId::SystemFilesOption));
    Check1[1]->setText(LoadResString(TextId::HiddenFilesOption));
    chkMarkDir->setText(LoadResString(TextId::MarkDirectoriesOption));
    chkPath->setText(LoadResString(TextId::PathOption));
    chkFileLength->setText(LoadResString(TextId::FileSizeOption));
    chkErstellt->setText(LoadResString(TextId::CreatedOption));
    chkZugriff->setText(LoadResString(TextId::AccessedOption));
    chkWrite->setText(LoadResString(TextId::ModifiedOption));
    for (QPushButton* button : {cmdCopy, cmdSave, cmdPrint, cmdAbout}) {
        button->setAccessibleName(button->toolTip());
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

void Form1::RefreshFileList() {
    const FileListView view = quillon::RefreshFileList(*List1, Text1->text());
    if (!view.caption.isEmpty()) {
        setWindowTitle(view.caption);
    }
    lblCount->setText(view.count);
}

void Form1::ChangeDrive() {
    quillon::ChangeDrive(*Drive1, *this);
}

std::array<QWidget*, Form1::kLockedControlCount> Form1::LockedControls() const {
    return {cmdCopy,  Check1[1],  Check1[2], chkErstellt, chkFileLength,    chkMarkDir,     chkPath,
            chkWrite, chkZugriff, Text1,     Command2,    cmdClear,         cmdToClipboard, cmdSave,
            cmdPrint, cmdAbout,   Drive1,    List1,       txtVerzeichnisse, Command1};
}

void Form1::SetBusy(bool busy) {
    for (QWidget* control : LockedControls()) {
        control->setEnabled(!busy);
    }
    m_busy = busy;
}

bool Form1::IsOn(ListingOption option) const {
    switch (option) {
    case ListingOption::SystemFiles:
        return Check1[2]->isChecked();
    case ListingOption::HiddenFiles:
        return Check1[1]->isChecked();
    case ListingOption::FilesOnly:
        return chkFilesOnly->isChecked();
    case ListingOption::MarkDirectories:
        return chkMarkDir->isChecked();
    case ListingOption::PathHeader:
        return chkPath->isChecked();
    case ListingOption::FileSize:
        return chkFileLength->isChecked();
    case ListingOption::Created:
        return chkErstellt->isChecked();
    case ListingOption::Accessed:
        return chkZugriff->isChecked();
    case ListingOption::Modified:
        return chkWrite->isChecked();
    }
    return false;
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
    StructureCopy(*txtVerzeichnisse, *lblStatus, *this, *this);
    if (m_unloadRequested) {
        // The window was closed during the run and waited for it.
        close();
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
    OpenCurrentEntry(*List1, *Drive1, *this);
}

void Form1::List1_MouseDown(Qt::MouseButton button, const QPoint& globalPos) {
    if (button != Qt::RightButton) {
        return;
    }
    ShowListMenu(globalPos);
}

// The keyboard's way to what the mouse does on the list: the menu key or Shift+F10 opens the
// pop-up menu at the current entry, Enter acts like a double-click. Other keys are the list's.
void Form1::List1_KeyDown(QKeyEvent* key) {
    const bool menuKey = key->key() == Qt::Key_Menu ||
                         (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        const QRect entry = List1->visualRect(List1->currentIndex());
        const QPoint at = entry.isValid() ? entry.bottomLeft() : QPoint(0, 0);
        ShowListMenu(List1->viewport()->mapToGlobal(at));
    } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        List1_DblClick();
    } else {
        key->ignore();
        return;
    }
    key->accept();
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
