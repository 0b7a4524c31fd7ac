// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "about/frmabout.h"

#include "about/aboutaccessible_p.h"
#include "about/browserwindow_p.h"
#include "shared/fixedtexts.h"
#include "shared/interfacetexts.h"
#include "shared/maker.h"
#include "shared/twips.h"
#include "shared/windowfont.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include <vector>

namespace quillon {
namespace {

// Client area and controls, in twips.
constexpr QSize kAboutWindowTwips{3360, 3015};

enum class AboutKind { Picture, Label, Button };

struct AboutControl {
    const char* name;
    AboutKind kind;
    QRect twips;
};

// In the order they are made: the two labels that stand on the banner come after it and so lie
// above it.
constexpr AboutControl kAboutControls[] = {
    {"Image1", AboutKind::Picture, {0, 0, 3360, 1035}},
    {"Label1", AboutKind::Label, {2760, 720, 495, 255}},
    {"Label4", AboutKind::Label, {2040, 720, 735, 255}},
    {"Label2", AboutKind::Label, {15, 1080, 3375, 255}},
    {"Label3", AboutKind::Label, {878, 1320, 1575, 255}},
    {"Label5", AboutKind::Label, {120, 1680, 3135, 735}},
    {"cmdOK", AboutKind::Button, {2520, 2520, 735, 375}},
};

QWidget* CreateAboutControl(const AboutControl& row, QWidget* parent) {
    if (row.kind == AboutKind::Button) {
        return new QPushButton(parent);
    }
    return new QLabel(parent);
}

// The toolkit's dialog font at the eight points the fixed label sizes were laid out for; the
// toolkit's own default size here is larger and would not fit them.
QFont DialogFont() {
    QFont font = QApplication::font();
    font.setPointSizeF(8);
    return font;
}

// The two words on the banner share slots sized for a narrower face than the toolkit's; the
// dialog font's semi-condensed face keeps each word whole in its slot with a word's gap
// between them, at any resolution, since slots and text scale alike.
QFont BannerFont() {
    QFont font = DialogFont();
    font.setStretch(QFont::SemiCondensed);
    return font;
}

constexpr auto kAuthorName = "Jonas Quill";

// The about window's credit line: the year, the maker and the author.
QString AboutCreditLine() {
    return QStringLiteral("\u00a9 2026 %1, %2")
        .arg(QLatin1String(kMakerName), QLatin1String(kAuthorName));
}

} // namespace

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QString::fromUtf16(fixed::kAboutTitle));
    setFont(DialogFont());
    CreateControls();
    Form_Load();
}

frmAbout::~frmAbout() = default;

void frmAbout::CreateControls() {
    const std::vector<QWidget*> controls =
        BuildFromTwips(*this, kAboutWindowTwips, kAboutControls, &CreateAboutControl);
    Image1 = NamedControl<QLabel>(controls, "Image1");
    Label1 = NamedControl<QLabel>(controls, "Label1");
    Label4 = NamedControl<QLabel>(controls, "Label4");
    Label2 = NamedControl<QLabel>(controls, "Label2");
    Label3 = NamedControl<QLabel>(controls, "Label3");
    Label5 = NamedControl<QLabel>(controls, "Label5");
    cmdOK = NamedControl<QPushButton>(controls, "cmdOK");

    // The banner fills its box, which is its own size at 96 DPI; at a higher DPI it grows with
    // the box, so the two words on it stay on it.
    Image1->setPixmap(QPixmap(QStringLiteral(":/resources/about/banner.png")));
    Image1->setScaledContents(true);
    Image1->setAccessibleName(LoadText("a11y.about.banner"));

    Label1->setText(QLatin1String(fixed::kAboutVersion));
    Label1->setFont(BannerFont());
    // Against the right end of its slot, away from "Freeware" to its left.
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette highlightText = Label1->palette();
    highlightText.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    Label1->setPalette(highlightText);

    Label4->setText(QLatin1String(fixed::kAboutFreeware));
    Label4->setFont(BannerFont());
    // Its slot reaches into the version's: the word starts at the slot's left end.
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette white = Label4->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label4->setPalette(white);

    Label2->setText(AboutCreditLine());
    Label2->setFont(WindowFont());

    Label3->setText(QLatin1String(kMakerWebAddress));
    Label3->setFont(WindowFont());
    Label3->setCursor(QCursor(QPixmap(QStringLiteral(":/resources/about/hand.png")), 5, 0));
    Label3->installEventFilter(this);
    ExposeAsLink(*Label3);

    Label5->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label5->setLineWidth(1);
    Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label5->setWordWrap(true);

    cmdOK->setText(QStringLiteral("&OK"));
    // Neither default nor cancel button: Enter and Esc do nothing here.
    cmdOK->setAutoDefault(false);
    cmdOK->setDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    // The only control that takes the focus holds it from the start, whether or not the window
    // manager activates the window.
    cmdOK->setFocus();
}

void frmAbout::Form_Load() {
    Label5->setText(LoadResString(TextId::Disclaimer));
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label3 && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A click ends on the label it began on.
        if (mouse->button() == Qt::LeftButton &&
            Label3->rect().contains(mouse->position().toPoint())) {
            Label3_Click();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmAbout::cmdOK_Click() {
    accept();
}

void frmAbout::Label3_Click() {
    OpenMakerWebPage(CurrentScreen());
}

void ShowAbout(QWidget* owner) {
    frmAbout about(owner);
    // exec() centres the window over its owner and keeps the main window from input until it
    // is closed.
    about.exec();
}

} // namespace quillon
