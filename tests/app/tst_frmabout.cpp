// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "about/browserwindow_p.h"
#include "about/frmabout.h"
#include "app/form1.h"
#include "app/layouttable_p.h"
#include "platform/failure.h"
#include "platform/msgbox.h"
#include "platform/webbrowser.h"
#include "shared/interfacetexts.h"
#include "shared/maker.h"
#include "shared/twips.h"

#include "support/form1access.h"
#include "support/recorders.h"

#include <QtTest>
#include <QtWidgets>

using namespace quillon;

namespace {

// The visible text of a control found by object name: the form's own name gives its window title,
// and a label or button gives its text. A name with no such control, or a control of another kind,
// yields a placeholder that names it, so the comparison fails with a readable value. qobject_cast
// of a null pointer is null, so a missing child falls through to the placeholder.
QString TextOf(frmAbout& about, const QString& name) {
    if (name == QLatin1String("frmAbout")) {
        return about.windowTitle();
    }
    QWidget* control = about.findChild<QWidget*>(name);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    return QStringLiteral("<no control %1>").arg(name);
}

// Converts twips at the primary screen's logical resolution, so the expected geometry follows
// whatever resolution the test runs at. At 96 dpi, 15 twips make one pixel, and the window's 3360
// x 3015 twips come to 224 x 201 pixels.
QRect Pixels(const QRect& twips) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return TwipsToPixels(twips, screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}

// Where a label's text is drawn, in its parent's coordinates, were the label laid out at
// `geometry` in `font` with its margins `scale` times as wide: the way QLabel places plain text
// (no frame, so no indent) in its contents rectangle by its alignment.
QRect DrawnTextRect(const QLabel& label, const QRect& geometry, const QFont& font, int scale) {
    // Margins are removed twice: first the contents margins, then the label's own margin on every
    // side, both multiplied by scale. With scale 2, a margin of 1 takes 2 pixels off each side.
    const int margin = label.margin() * scale;
    const QRect contents = QRect(QPoint(0, 0), geometry.size())
                               .marginsRemoved(label.contentsMargins() * scale)
                               .adjusted(margin, margin, -margin, -margin);
    // Flags of 0 measure the text on one line, as a label without word wrap draws it. The
    // rectangle starts at the origin and is shifted by the geometry's top left only after
    // alignment.
    const QSize text = QFontMetrics(font).size(0, label.text());
    // visualAlignment resolves leading and trailing alignment for left-to-right text. alignedRect
    // then places the text size inside the contents: a 40-pixel text aligned right in 49 pixels of
    // contents starts 9 pixels in.
    return QStyle::alignedRect(Qt::LeftToRight,
                               QStyle::visualAlignment(Qt::LeftToRight, label.alignment()), text,
                               contents)
        .translated(geometry.topLeft());
}

} // namespace

// Builds frmAbout directly to check its texts, geometry and look, and opens it from Form1 for the
// modal round. It also calls OpenMakerWebPage with given screen metrics. Browser launches and
// message boxes are read back from the recorders.
class TestFrmAbout : public QObject {
    Q_OBJECT

private:
    // Holds the executable scripts that BROWSER is pointed at, and is removed with the test
    // object.
    QTemporaryDir m_dir;
    // Its started list holds the program and arguments of each launch, and succeeds decides what a
    // launch reports.
    std::unique_ptr<quillon::testing::LaunchRecorder> m_launches;
    // Collects each message box the code would show, with its prompt, style and title.
    std::unique_ptr<quillon::testing::MessageRecorder> m_messageBoxes;

    // Writes a script under the given name in m_dir that exits at once, and points BROWSER at it.
    // placement expects window options for a script named chromium, while
    // linkOpensABrowserWindowPerClick expects only the address for mybrowser.
    void UseBrowser(const char* name) {
        const QString path = m_dir.filePath(QLatin1String(name));
        QFile file(path);
        // An existing script is kept, so a second call for the same name, as init makes before
        // every test, only resets the variable.
        if (!file.exists()) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\nexit 0\n");
            file.close();
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                QFileDevice::ExeOwner);
        }
        // The variable is set for this process, where the code under test reads it. noBrowser
        // points it elsewhere, and init puts it back.
        qputenv("BROWSER", path.toLocal8Bit());
    }

private slots:
    void initTestCase() {
        // m_dir must exist before any script is written into it.
        QVERIFY(m_dir.isValid());
        m_messageBoxes = std::make_unique<quillon::testing::MessageRecorder>();
        // Browsers are recorded, never run.
        m_launches = std::make_unique<quillon::testing::LaunchRecorder>();
    }

    // Puts back everything a test may change: the recorded launches and messages, a launch set to
    // fail, the language and BROWSER. As a result, every test starts from German and mybrowser.
    void init() {
        m_launches->started.clear();
        m_messageBoxes->messages.clear();
        m_launches->succeeds = true;
        SetInterfaceLanguage(Language::German);
        UseBrowser("mybrowser");
    }

    // Drops the recorders once the last test has run.
    void cleanupTestCase() {
        m_launches.reset();
        m_messageBoxes.reset();
    }

    // Only the disclaimer follows the interface language.
    void texts_data() {
        // Each language gets six rows. The disclaimer's expectation is resource text 136 in that
        // language, while the other five are written out and are equal in both languages.
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        for (bool german : {true, false}) {
            const char* lang = german ? "de" : "en";
            const Language language = german ? Language::German : Language::English;
            QTest::addRow("%s disclaimer", lang)
                << german << "Label5" << LoadResString(136, language);
            QTest::addRow("%s caption", lang)
                << german << "frmAbout" << QString::fromUtf8("Über ...");
            QTest::addRow("%s OK", lang) << german << "cmdOK"
                                         << "&OK";
            QTest::addRow("%s Freeware", lang) << german << "Label4"
                                               << "Freeware";
            QTest::addRow("%s version", lang) << german << "Label1"
                                              << "v1.55";
            QTest::addRow("%s address", lang)
                << german << "Label3" << QString::fromLatin1(kMakerWebAddress);
        }
    }
    void texts() {
        QFETCH(bool, german);
        QFETCH(QString, control);
        QFETCH(QString, expected);
        // The language is set before the form is built, so the row checks the text the form takes
        // when it is made.
        SetInterfaceLanguage(german ? Language::German : Language::English);
        frmAbout about(nullptr);
        // Keeps a row from passing with nothing to compare, such as an empty resource text.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(TextOf(about, control), expected);
    }

    void creditLine() {
        frmAbout about(nullptr);
        const QString credit = about.Label2->text();
        // The credit must name the maker and carry a year of four digits starting with 20,
        // standing alone as a word.
        QVERIFY2(credit.contains(QLatin1String(kMakerName)), qPrintable(credit));
        QVERIFY2(credit.contains(QRegularExpression(QStringLiteral("\\b20\\d\\d\\b"))),
                 qPrintable(credit));
        // The link shows the address without its scheme, and the address is the one opened.
        QVERIFY(QString::fromLatin1(kMakerWebUrl).contains(QLatin1String(kMakerWebAddress)));
        // The address is what the label shows and carries no "://"; the scheme belongs only to the
        // URL that is opened.
        QVERIFY(!QString::fromLatin1(kMakerWebAddress).contains(QLatin1String("://")));
    }

    void geometry_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("twips");
        // Positions and sizes in twips. At 15 twips per pixel, Image1 becomes 224 x 69 pixels, the
        // banner's own size.
        QTest::newRow("Image1") << "Image1" << QRect(0, 0, 3360, 1035);
        QTest::newRow("Label1") << "Label1" << QRect(2760, 720, 495, 255);
        QTest::newRow("Label4") << "Label4" << QRect(2040, 720, 735, 255);
        QTest::newRow("Label2") << "Label2" << QRect(15, 1080, 3375, 255);
        QTest::newRow("Label3") << "Label3" << QRect(878, 1320, 1575, 255);
        QTest::newRow("Label5") << "Label5" << QRect(120, 1680, 3135, 735);
        QTest::newRow("cmdOK") << "cmdOK" << QRect(2520, 2520, 735, 375);
    }
    void geometry() {
        QFETCH(QString, control);
        QFETCH(QRect, twips);
        frmAbout about(nullptr);
        QWidget* widget = about.findChild<QWidget*>(control);
        QVERIFY(widget);
        // Each control must sit exactly where its twips convert to at this screen's resolution,
        // with no allowance for rounding.
        QCOMPARE(widget->geometry(), Pixels(twips));
        // The client area is fixed: the window cannot be resized.
        const QSize client = Pixels(QRect(0, 0, 3360, 3015)).size();
        // Equal minimum and maximum sizes make the window fixed; both are compared with the same
        // converted client area.
        QCOMPARE(about.minimumSize(), client);
        QCOMPARE(about.maximumSize(), client);
    }

    void settings() {
        frmAbout about(nullptr);

        const QPixmap banner = about.Image1->pixmap();
        // At 224 x 69 pixels with no alpha channel, the banner is opaque and fills Image1 at 15
        // twips per pixel.
        QCOMPARE(banner.size(), QSize(224, 69));
        QVERIFY(!banner.hasAlphaChannel());
        // The version and "Freeware" lie on the banner and above it.
        for (QLabel* label : {about.Label1, about.Label4}) {
            // Each label's box lies wholly inside the banner. childAt at the box's centre must
            // find the label, not Image1, so the label is stacked above the picture. Without
            // auto-fill, the banner shows through the label's background.
            QVERIFY(about.Image1->geometry().contains(label->geometry()));
            QCOMPARE(about.childAt(label->geometry().center()), label);
            QVERIFY(!label->autoFillBackground());
        }
        // Freeware is drawn in plain white, and the version in the form palette's HighlightedText
        // colour.
        QCOMPARE(about.Label4->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(about.Label1->palette().color(QPalette::WindowText),
                 about.palette().color(QPalette::HighlightedText));

        for (QLabel* label : {about.Label2, about.Label3}) {
            // Verdana must be the first family asked for, and 8.25 points is compared exactly.
            QVERIFY(label->font().families().startsWith(QStringLiteral("Verdana")));
            QCOMPARE(label->font().pointSizeF(), 8.25);
        }
        // Everything else keeps the toolkit's dialog font, not the main window's Verdana.
        QCOMPARE(about.cmdOK->font().family(), QApplication::font().family());

        const QCursor hand = about.Label3->cursor();
        // A bitmap cursor of 32 x 32 pixels whose hot spot is at (5, 0).
        QCOMPARE(hand.shape(), Qt::BitmapCursor);
        QCOMPARE(hand.pixmap().size(), QSize(32, 32));
        QCOMPARE(hand.hotSpot(), QPoint(5, 0));
        // The hot spot is on the finger tip, not on empty space.
        QCOMPARE(qAlpha(hand.pixmap().toImage().pixel(5, 0)), 255);

        // Label5 is boxed, wraps its lines and centres them horizontally.
        QCOMPARE(about.Label5->frameShape(), QFrame::Box);
        QVERIFY(about.Label5->wordWrap());
        QVERIFY(about.Label5->alignment() & Qt::AlignHCenter);

        const Qt::WindowFlags flags = about.windowFlags();
        // The window type itself must be Tool, with the close hint set and neither the minimize
        // nor the maximize hint.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        for (QWidget* widget : about.findChildren<QWidget*>()) {
            // Holds for every child widget: a widget takes focus in any way exactly when it is
            // cmdOK, so a new focusable control fails here.
            QCOMPARE(widget->focusPolicy() != Qt::NoFocus, widget == about.cmdOK);
        }
        // The OK button is neither a default nor an auto-default button.
        QVERIFY(!about.cmdOK->isDefault());
        QVERIFY(!about.cmdOK->autoDefault());
    }

    // "Freeware" and the version stand side by side on the banner: each whole in its own box
    // and a visible gap between them, on this screen and on one with twice its resolution.
    void bannerWordsStayApart_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("this screen") << 1;
        QTest::newRow("twice the resolution") << 2;
    }
    // Lays each label out again at scale times this screen's resolution and finds where its text
    // would be drawn. The text must fit its box, and then the gap between the two drawn texts is
    // measured.
    void bannerWordsStayApart() {
        QFETCH(int, scale);
        frmAbout about(nullptr);
        const QScreen* screen = QGuiApplication::primaryScreen();
        const qreal dpiX = screen->logicalDotsPerInchX() * scale;
        const qreal dpiY = screen->logicalDotsPerInchY() * scale;
        QRect drawn[2];
        int i = 0;
        for (QLabel* label : {about.Label4, about.Label1}) {
            // These are the conditions DrawnTextRect relies on: no frame, no indent and plain
            // text.
            QVERIFY(label->frameWidth() == 0 && label->indent() <= 0);
            QVERIFY(label->textFormat() != Qt::RichText);
            // The twips are repeated here because the widgets' geometry holds this screen's
            // pixels, not the scaled ones. Freeware's box runs from 2040 to 2775 twips and the
            // version's starts at 2760. The boxes overlap by 15 twips, so only where each text
            // sits inside its box can leave a gap.
            const QRect twips =
                label == about.Label4 ? QRect(2040, 720, 735, 255) : QRect(2760, 720, 495, 255);
            const QRect geometry = TwipsToPixels(twips, dpiX, dpiY);
            QFont font = label->font();
            // QFontInfo gives the pixel size the font actually resolves to. Multiplying it
            // imitates the same font on a screen with scale times the resolution.
            font.setPixelSize(QFontInfo(label->font()).pixelSize() * scale);
            drawn[i] = DrawnTextRect(*label, geometry, font, scale);
            QVERIFY2(geometry.contains(drawn[i]),
                     qPrintable(QStringLiteral("%1 cut off").arg(label->text())));
            ++i;
        }
        // By the loop's order, drawn[0] is Freeware and drawn[1] the version. QRect::right() is
        // the last column inside a rectangle, so adding 1 gives the first free column: a right
        // edge of 183 and a left edge of 186 give a gap of 2.
        const int gap = drawn[1].left() - (drawn[0].right() + 1);
        QVERIFY2(gap >= 2, qPrintable(QStringLiteral("gap of %1 px").arg(gap)));
    }

    // The whole round from the main window's button: modal, centred, Esc ignored, closed by
    // its OK button or its close box, and gone after closing.
    void openAndClose_data() {
        QTest::addColumn<bool>("byOkButton");
        QTest::newRow("cmdOK") << true;
        QTest::newRow("close box") << false;
    }
    // Opens the window with the main window's about button, probes it while it is open, closes it
    // one of two ways, and checks what remains afterwards.
    void openAndClose() {
        QFETCH(bool, byOkButton);
        Form1 form;
        const testing::Form1Access ui(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        bool sawModal = false;
        bool focusOnOk = false;
        bool openAfterEsc = false;
        QPoint aboutCentre;
        // The probe is queued before the click because the click returns only once the window is
        // gone. A zero timer fires in the window's own event loop while the window is open.
        QTimer::singleShot(0, this, [&] {
            auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
            // Without a modal frmAbout, the flags stay false and the guard hides whatever modal
            // window is open after 5 seconds.
            if (!about) {
                return;
            }
            // The window must be modal and parented to the main window.
            sawModal = about->isModal() && about->parentWidget() == &form;
            focusOnOk = about->focusWidget() == about->cmdOK;
            aboutCentre = about->geometry().center();
            // Escape goes to the focused OK button; after the events are processed, the window
            // must still be visible.
            QTest::keyClick(about->cmdOK, Qt::Key_Escape);
            QCoreApplication::processEvents();
            openAfterEsc = about->isVisible();
            if (byOkButton) {
                QTest::mouseClick(about->cmdOK, Qt::LeftButton);
            } else {
                about->close();
            }
        });
        QTimer guard;
        guard.setSingleShot(true);
        // Closes a window that the probe could not find, so a fault fails instead of hanging.
        connect(&guard, &QTimer::timeout, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->hide();
            }
        });
        // The guard runs only while the click is in progress and is stopped as soon as it returns.
        guard.start(5000);
        ui.cmdAbout->click();
        guard.stop();

        QVERIFY(sawModal);
        QVERIFY(focusOnOk);
        QVERIFY(openAfterEsc);
        // The window's centre must match the main window's within 2 pixels of Manhattan distance,
        // which leaves room for halving odd sizes.
        QVERIFY((aboutCentre - form.geometry().center()).manhattanLength() <= 2);
        // No modal window remains, so the click returned because the window closed.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!form.findChild<frmAbout*>());
    }

    void linkOpensABrowserWindowPerClick() {
        frmAbout about(nullptr);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // Two clicks must give two launches: a browser started earlier does not stop another from
        // opening.
        QTest::mouseClick(about.Label3, Qt::LeftButton);
        QTest::mouseClick(about.Label3, Qt::LeftButton);
        QCOMPARE(m_launches->started.size(), 2);
        for (const auto& start : std::as_const(m_launches->started)) {
            // The program is the script BROWSER names, and the URL is its only argument; a browser
            // named mybrowser gets no window options.
            QCOMPARE(start.program, m_dir.filePath(QStringLiteral("mybrowser")));
            QCOMPARE(start.arguments, QStringList{QString::fromLatin1(kMakerWebUrl)});
        }
        QVERIFY(m_messageBoxes->messages.isEmpty());
        // Opening the page leaves the form open.
        QVERIFY(about.isVisible());
    }

    void noBrowser_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");
        QTest::newRow("de") << true
                            << QString::fromUtf8(
                                   "Dieses Feature benötigt einen MS IE 4.x oder neuer!")
                            << "Fehler";
        QTest::newRow("en") << false << "This feature is only available with MS IE 4.0x or higher!"
                            << "Error";
    }
    void noBrowser() {
        QFETCH(bool, german);
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        SetInterfaceLanguage(german ? Language::German : Language::English);
        // BROWSER names a file that does not exist in m_dir, which this test expects to count as
        // having no browser.
        qputenv("BROWSER", m_dir.filePath(QStringLiteral("missing")).toLocal8Bit());
        frmAbout about(nullptr);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTest::mouseClick(about.Label3, Qt::LeftButton);
        // Expects exactly one critical box in the interface language, and no launch attempted.
        QCOMPARE(m_messageBoxes->messages.size(), 1);
        QCOMPARE(m_messageBoxes->messages[0].prompt, prompt);
        QCOMPARE(m_messageBoxes->messages[0].style, platform::vbCritical);
        QCOMPARE(m_messageBoxes->messages[0].title, title);
        QVERIFY(m_launches->started.isEmpty());
    }

    void browserThatFailsToStartIsSilent() {
        // A launch that reports failure is still recorded, but nothing is shown.
        m_launches->succeeds = false;
        // Screen metrics of 15360 x 11520 twips at 15 twips per pixel describe a 1024 x 768
        // screen.
        OpenMakerWebPage({15360, 11520, 15, 15});
        QCOMPARE(m_launches->started.size(), 1);
        QVERIFY(m_messageBoxes->messages.isEmpty());
    }

    // Screen size in twips over twips per pixel, the height less 25, halves to even.
    void placement_data() {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::addColumn<float>("twipsPerPixel");
        QTest::addColumn<int>("browserWidth");
        QTest::addColumn<int>("browserHeight");
        QTest::newRow("1024 x 768 at 15") << 15360.f << 11520.f << 15.f << 1024 << 743;
        QTest::newRow("1280 x 1024 at 12") << 15360.f << 12288.f << 12.f << 1280 << 999;
        // 15382.5 / 15 = 1025.5, which rounds to the even 1026. 11527.5 / 15 = 768.5, less 25 is
        // 743.5, which rounds to 744. Rounding 768.5 first would give 768 - 25 = 743, so the 25
        // comes off before rounding.
        QTest::newRow("halves up to even") << 15382.5f << 11527.5f << 15.f << 1026 << 744;
        // 15367.5 / 15 = 1024.5 rounds down to the even 1024, and 767.5 - 25 = 742.5 rounds down
        // to the even 742.
        QTest::newRow("halves down to even") << 15367.5f << 11512.5f << 15.f << 1024 << 742;
    }
    void placement() {
        QFETCH(float, width);
        QFETCH(float, height);
        QFETCH(float, twipsPerPixel);
        QFETCH(int, browserWidth);
        QFETCH(int, browserHeight);
        // The fields are, in order, width and height in twips, then twips per pixel across and
        // down.
        const ScreenMetrics screen{width, height, twipsPerPixel, twipsPerPixel};
        QCOMPARE(BrowserWindowWidth(screen), browserWidth);
        QCOMPARE(BrowserWindowHeight(screen), browserHeight);

        // A script named chromium gets a new window at 0,0 with the computed size, passed before
        // the address.
        UseBrowser("chromium");
        OpenMakerWebPage(screen);
        QCOMPARE(m_launches->started.size(), 1);
        QCOMPARE(
            m_launches->started[0].arguments,
            (QStringList{"--new-window", "--window-position=0,0",
                         QStringLiteral("--window-size=%1,%2").arg(browserWidth).arg(browserHeight),
                         QString::fromLatin1(kMakerWebUrl)}));
    }

    void placementFromTheRealScreen() {
        const QRect pixels = QGuiApplication::primaryScreen()->geometry();
        // CurrentScreen must report metrics that convert back exactly to the primary screen's
        // pixels.
        const ScreenMetrics screen = CurrentScreen();
        QCOMPARE(BrowserWindowWidth(screen), pixels.width());
        QCOMPARE(BrowserWindowHeight(screen), pixels.height() - 25);
    }

    // A size out of range ends the handler after the browser was made visible and sent to the
    // page: it still opens, at its own size, and nothing is reported.
    void sizingOverflow_data() {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("twipsPerPixel");
        // Two ways out of range: no twips per pixel to divide by, and a width of 1e12 pixels,
        // beyond 2147483647.
        QTest::newRow("no twips per pixel") << 15360.f << 0.f;
        QTest::newRow("beyond 32 bits") << 1e12f << 1.f;
    }
    void sizingOverflow() {
        QFETCH(float, width);
        QFETCH(float, twipsPerPixel);
        const ScreenMetrics screen{width, width, twipsPerPixel, twipsPerPixel};
        // BrowserWindowWidth must throw platform::Failure carrying the Overflow number; any other
        // exception type ends the test as an error.
        try {
            BrowserWindowWidth(screen);
            QFAIL("no overflow");
        } catch (const platform::Failure& failure) {
            QCOMPARE(failure.Number, platform::failure::Overflow);
        }
        UseBrowser("chromium");
        // Neither position nor size is passed: once sizing fails, all the placement options are
        // dropped, not just the size.
        OpenMakerWebPage(screen);
        QCOMPARE(m_launches->started.size(), 1);
        QCOMPARE(m_launches->started[0].arguments,
                 (QStringList{"--new-window", QString::fromLatin1(kMakerWebUrl)}));
        QVERIFY(m_messageBoxes->messages.isEmpty());
    }
};

QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
