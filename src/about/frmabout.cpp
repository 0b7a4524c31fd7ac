#include "about/frmabout.h"

#include "about/browserwindow.h"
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

namespace quillon {
namespace {

// Client area and controls, in twips.
constexpr QSize kAboutWindowTwips{3360, 3015};

struct AboutControl {
    const char* name;
    QRect twips;
};
constexpr AboutControl kAboutControls[] = {
    {"Image1", {0, 0, 3360, 1035}},     {"Label1", {2760, 720, 495, 255}},
    {"Label4", {2040, 720, 735, 255}},  {"Label2", {15, 1080, 3375, 255}},
    {"Label3", {878, 1320, 1575, 255}}, {"Label5", {120, 1680, 3135, 735}},
    {"cmdOK", {2520, 2520, 735, 375}},
};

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

QString CreditLine() {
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
    const QScreen* screen = this->screen();
    const qreal dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const qreal dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    setFixedSize(TwipsToPixels(kAboutWindowTwips.width(), dpiX),
                 TwipsToPixels(kAboutWindowTwips.height(), dpiY));

    // Created in table order: the two labels that stand on the banner come after it and so
    // lie above it.
    Image1 = new QLabel(this);
    Image1->setPixmap(QPixmap(QStringLiteral(":/resources/about/banner.png")));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label1 = new QLabel(QLatin1String(fixed::kAboutVersion), this);
    Label1->setFont(BannerFont());
    // Against the right end of its slot, away from "Freeware" to its left.
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette highlightText = Label1->palette();
    highlightText.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    Label1->setPalette(highlightText);

    Label4 = new QLabel(QLatin1String(fixed::kAboutFreeware), this);
    Label4->setFont(BannerFont());
    // Its slot reaches into the version's: the word starts at the slot's left end.
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette white = Label4->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label4->setPalette(white);

    Label2 = new QLabel(CreditLine(), this);
    Label2->setFont(WindowFont());

    Label3 = new QLabel(QLatin1String(kMakerWebAddress), this);
    Label3->setFont(WindowFont());
    Label3->setCursor(QCursor(QPixmap(QStringLiteral(":/resources/about/hand.png")), 5, 0));
    Label3->installEventFilter(this);

    Label5 = new QLabel(this);
    Label5->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label5->setLineWidth(1);
    Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label5->setWordWrap(true);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    // Neither default nor cancel button: Enter and Esc do nothing here.
    cmdOK->setAutoDefault(false);
    cmdOK->setDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    // The only control that takes the focus holds it from the start, whether or not the window
    // manager activates the window.
    cmdOK->setFocus();

    const auto place = [dpiX, dpiY](QWidget* control, const char* name) {
        control->setObjectName(QLatin1String(name));
        for (const AboutControl& entry : kAboutControls) {
            if (qstrcmp(entry.name, name) == 0) {
                control->setGeometry(TwipsToPixels(entry.twips, dpiX, dpiY));
            }
        }
    };
    place(Image1, "Image1");
    place(Label1, "Label1");
    place(Label4, "Label4");
    place(Label2, "Label2");
    place(Label3, "Label3");
    place(Label5, "Label5");
    place(cmdOK, "cmdOK");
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
