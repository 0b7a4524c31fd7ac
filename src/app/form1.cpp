#include "app/form1.h"

#include "about/frmabout.h"
#include "app/interfacetexts.h"
#include "app/layouttable.h"
#include "browser/filelist.h"
#include "browser/navigation.h"
#include "listing/structurecopy.h"
#include "output/panecommands.h"
#include "output/printcommand.h"
#include "pane/richtextpane.h"
#include "platform/checklistbox.h"
#include "platform/drivelistbox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace quillon {
namespace {

constexpr auto kDesignCaption = "Quillon 1.54";

QFont WindowFont() {
    QFont font(QStringLiteral("Verdana"));
    // DejaVu Sans is close to Verdana's metrics and ships with every Debian desktop.
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8.25);
    return font;
}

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
        return new platform::DriveListBox(parent);
    case ControlKind::CheckList:
        return new platform::CheckListBox(parent);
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
    setWindowTitle(QLatin1String(kDesignCaption));
    setWindowIcon(QIcon(QStringLiteral(":/resources/icons/quillon32.png")));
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
    Drive1 = Control<platform::DriveListBox>(controls, "Drive1");
    List1 = Control<platform::CheckListBox>(controls, "List1");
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
    txtVerzeichnisseCopy->hide();

    Check1[2]->setChecked(true);
    Check1[1]->setChecked(true);

    // The picture buttons carry their meaning in the tool tip alone; a screen reader reads it too.
    for (QPushButton* button : {cmdCopy, cmdSave, cmdPrint, cmdAbout}) {
        button->setAccessibleName(button->toolTip());
    }
}

void Form1::CreateMenu() {
    mnuBearbeiten = new QMenu(QStringLiteral("Bearbeiten"), this);
    mnuBearbeiten->setObjectName(QStringLiteral("mnuBearbeiten"));
    mnuChooseAll = mnuBearbeiten->addAction(QStringLiteral("&Alle wählen"));
    mnuChooseAll->setObjectName(QStringLiteral("mnuChooseAll"));
    mnuUnChooseAll = mnuBearbeiten->addAction(QStringLiteral("&Alle abwählen"));
    mnuUnChooseAll->setObjectName(QStringLiteral("mnuUnChooseAll"));
    mnuSpacer1 = mnuBearbeiten->addSeparator();
    mnuSpacer1->setObjectName(QStringLiteral("mnuSpacer1"));
    mnuRefresh = mnuBearbeiten->addAction(QStringLiteral("Aktualisieren"));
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
    connect(Drive1, &QComboBox::activated, this, &Form1::Drive1_Change);
    connect(List1, &QAbstractItemView::doubleClicked, this, &Form1::List1_DblClick);
    List1->viewport()->installEventFilter(this);
    Text1->installEventFilter(this);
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
        auto* mouse = static_cast<QMouseEvent*>(event);
        List1_MouseDown(mouse->button(), mouse->globalPosition().toPoint());
        // The right button is the menu's alone: passed on, it would make the clicked entry
        // current after the menu's command has chosen entry 0.
        return mouse->button() == Qt::RightButton;
    } else if (watched == Text1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            int keyAscii = 13;
            Text1_KeyPress(keyAscii);
            return keyAscii == 0;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::ApplyInterfaceTexts() {
    chkFilesOnly->setText(LoadResString(139));
    Label2->setText(LoadResString(116));
    Label1->setText(LoadResString(117));
    cmdCopy->setToolTip(LoadResString(118));
    Frame2->setTitle(LoadResString(119));
    Command2->setText(LoadResString(120));
    cmdClear->setText(LoadResString(121));
    cmdToClipboard->setText(LoadResString(122));
    cmdSave->setToolTip(LoadResString(123));
    cmdPrint->setToolTip(LoadResString(124));
    cmdAbout->setToolTip(LoadResString(125));
    Command1->setText(LoadResString(126));
    Frame1->setTitle(LoadResString(127));
    Check1[2]->setText(LoadResString(128));
    Check1[1]->setText(LoadResString(129));
    chkMarkDir->setText(LoadResString(130));
    chkPath->setText(LoadResString(131));
    chkFileLength->setText(LoadResString(132));
    chkErstellt->setText(LoadResString(133));
    chkZugriff->setText(LoadResString(134));
    chkWrite->setText(LoadResString(135));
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
    repaint();
    RefreshFileList();
}

void Form1::RefreshFileList() {
    quillon::RefreshFileList(*this);
}

void Form1::ChangeDrive() {
    quillon::ChangeDrive(*this);
}

void Form1::closeEvent(QCloseEvent* event) {
    m_unloadRequested = true;
    if (m_runActive) {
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
    StructureCopy(*this);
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
    OpenCurrentEntry(*this);
}

void Form1::List1_MouseDown(Qt::MouseButton button, const QPoint& globalPos) {
    if (button != Qt::RightButton) {
        return;
    }
    mnuBearbeiten->exec(globalPos);
    List1->setFocus();
}

void Form1::Text1_KeyPress(int& keyAscii) {
    if (keyAscii == 13) {
        keyAscii = 0;
        RefreshFileList();
    }
}

void Form1::mnuChooseAll_Click() {
    TickAll(*this, true);
}

void Form1::mnuUnChooseAll_Click() {
    TickAll(*this, false);
}

void Form1::mnuRefresh_Click() {
    ChangeDrive();
}

void Form1::cmdClear_Click() {
    ClearPane(*this);
}

void Form1::cmdToClipboard_Click() {
    PaneToClipboard(*this);
}

void Form1::cmdSave_Click() {
    SavePane(*this);
}

void Form1::cmdPrint_Click() {
    PrintPane(*this);
}

void Form1::cmdAbout_Click() {
    ShowAbout(*this);
}

} // namespace quillon
