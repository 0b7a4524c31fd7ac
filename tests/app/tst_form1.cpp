// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/form1.h"
#include "app/layouttable_p.h"
#include "browser/checklistbox.h"
#include "pane/richtextpane.h"
#include "shared/interfacetexts.h"
#include "shared/twips.h"
#include "support/form1access.h"
#include "support/treewithwindow.h"

#include <QtTest>
#include <QtWidgets>

using namespace quillon;

namespace {

// Returns the text a user sees on the control, read the way its widget kind shows it. Buttons and
// check boxes both match QAbstractButton, and any other widget gives a null string.
QString CaptionOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        return frame->title();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    return {};
}

} // namespace

// Checks the main window's texts, accessible names, layout, focus order, closing and listing
// order, mostly on a window after Load().
class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    void textsAfterLoad_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        // Each row names a control, its German and English text, and whether that text is a tool
        // tip rather than a caption.
        struct Row {
            const char* control;
            const char* de;
            const char* en;
            bool toolTip;
        };
        const Row rows[] = {
            {"chkFilesOnly", "Nur Dateinamen (ohne Verzeichnis)", "Only filename (without folder)",
             false},
            {"Label2", "Laufwerk / Verzeichnis:", "Drive / Directory:", false},
            {"Label1", "Kopierter Text:", "Copied text:", false},
            {"cmdCopy", "Verzeichnisstruktur kopieren", "Copy file structure", true},
            {"Frame2", "Dateifilter", "Filefilter", false},
            {"Command2", "Aktualisieren", "Refresh", false},
            {"cmdClear", "Text löschen", "Clear text", false},
            {"cmdToClipboard", "Inhalt zum Clipboard", "Content to clipboard", false},
            {"cmdSave", "Text in Datei speichern", "Save text to file", true},
            {"cmdPrint", "Drucken", "Print", true},
            {"cmdAbout", "Über ...", "About ...", true},
            {"Command1", "Programm beenden", "Exit program", false},
            {"Frame1", "Optionen", "Options", false},
            {"Check1(2)", "Systemdateien", "Systemfiles", false},
            {"Check1(1)", "Versteckte Dateien", "Hidden files", false},
            {"chkMarkDir", "Verzeichnisse kennzeichnen", "Label directories", false},
            {"chkPath", "Aktuellen Pfad ausgeben", "Display current path ", false},
            {"chkFileLength", "Dateigröße ausgeben", "Display file size", false},
            {"chkErstellt", "Datei erstellt (Datum)", "File created (date)", false},
            {"chkZugriff", "Letzter Zugriff (Datum)", "Last accessed (date)", false},
            {"chkWrite", "Zuletzt geschrieben (Datum)", "Last modified (date)", false},
        };
        for (bool german : {true, false}) {
            for (const Row& row : rows) {
                const QString text = QString::fromUtf8(german ? row.de : row.en);
                // A tool-tip row leaves the caption column null, and a caption row leaves the
                // tool-tip column null; textsAfterLoad skips a null column. For example, "en
                // cmdCopy" expects only the tool tip "Copy file structure". The loops give 23 rows
                // per language, 46 in all.
                QTest::addRow("%s %s", german ? "de" : "en", row.control)
                    << german << QString::fromLatin1(row.control)
                    << (row.toolTip ? QString() : text) << (row.toolTip ? text : QString());
            }
            // Texts that stay as designed in every language.
            QTest::addRow("%s cmdAbout caption", german ? "de" : "en")
                << german << "cmdAbout"
                << "&?" << QString::fromUtf8(german ? "Über ..." : "About ...");
            QTest::addRow("%s Text1", german ? "de" : "en") << german << "Text1"
                                                            << "*.*" << QString();
        }
    }

    void textsAfterLoad() {
        QFETCH(bool, german);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        SetInterfaceLanguage(german ? Language::German : Language::English);
        Form1 form;
        form.Load();
        auto* widget = form.findChild<QWidget*>(control);
        QVERIFY(widget);
        // isNull, not isEmpty, tells "not checked" apart from an expected empty text.
        if (!caption.isNull()) {
            QCOMPARE(CaptionOf(widget), caption);
        }
        if (!toolTip.isNull()) {
            QCOMPARE(widget->toolTip(), toolTip);
            // Screen readers name the picture buttons by their tool tip.
            QCOMPARE(widget->accessibleName(), toolTip);
        }
    }

    // What a screen reader announces for each control that has no caption of its own: the
    // caption of the label that belongs to it, its tool tip, or a name of its own, and the label
    // as the control's labelled-by relation where there is one. The drive box is named by its
    // value (driveBoxForScreenReaders).
    void screenReaderNames_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("labelledBy");
        struct Row {
            const char* control;
            const char* de;
            const char* en;
            // A null label means the control is expected to have no labelled-by relation.
            const char* label;
        };
        const Row rows[] = {
            {"txtVerzeichnisse", "Kopierter Text:", "Copied text:", "Label1"},
            {"List1", "Dateiliste", "File list", nullptr},
            {"Text1", "Dateifilter", "Filefilter", "Frame2"},
            {"cmdCopy", "Verzeichnisstruktur kopieren", "Copy file structure", nullptr},
            {"cmdSave", "Text in Datei speichern", "Save text to file", nullptr},
            {"cmdPrint", "Drucken", "Print", nullptr},
            {"cmdAbout", "Über ...", "About ...", nullptr},
        };
        for (bool german : {true, false}) {
            for (const Row& row : rows) {
                // fromLatin1 of a null label gives an empty string, which screenReaderNames turns
                // into an empty expected list.
                QTest::addRow("%s %s", german ? "de" : "en", row.control)
                    << german << QString::fromLatin1(row.control)
                    << QString::fromUtf8(german ? row.de : row.en)
                    << QString::fromLatin1(row.label);
            }
        }
    }

    void screenReaderNames() {
        QFETCH(bool, german);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, labelledBy);
        SetInterfaceLanguage(german ? Language::German : Language::English);
        Form1 form;
        form.Load();
        auto* widget = form.findChild<QWidget*>(control);
        QVERIFY(widget);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        // A description that only says the name again is none.
        QVERIFY(accessible->text(QAccessible::Description) != name);
        QStringList labels;
        // Each relation is a pair of the labelling interface and the relation kind. Only the
        // labelling object's name is kept, for comparison.
        for (const auto& [label, relation] : accessible->relations(QAccessible::Label)) {
            labels << label->object()->objectName();
        }
        QCOMPARE(labels, labelledBy.isEmpty() ? QStringList() : QStringList{labelledBy});
    }

    // Assistive tools list one editable text in the window: the scratch copy for saving and
    // printing is not among its controls.
    void scratchCopyOutOfTheAccessibleTree() {
        Form1 form;
        const testing::Form1Access ui(form);
        form.Load();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
        QVERIFY(window);
        QList<QObject*> editable;
        // Only the window's direct accessible children are walked, and exactly one of them may be
        // editable text.
        for (int i = 0; i < window->childCount(); ++i) {
            if (window->child(i)->role() == QAccessible::EditableText) {
                editable << window->child(i)->object();
            }
        }
        QCOMPARE(editable, QList<QObject*>{ui.txtVerzeichnisse});
        QVERIFY(!ui.txtVerzeichnisseCopy->isVisible());
    }

    // The drive box tells its volume as its name and value, as a combo box does, is labelled by
    // its caption, can be expanded, and keeps its list, whose current item is the volume shown
    // before the list was ever opened.
    void driveBoxForScreenReaders() {
        Form1 form;
        const testing::Form1Access ui(form);
        form.Load();
        // The drive box is queried directly, so the check holds whether or not the window shows
        // it.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(ui.Drive1);
        QCOMPARE(accessible->role(), QAccessible::ComboBox);
        QVERIFY(!ui.Drive1->currentText().isEmpty());
        QCOMPARE(accessible->text(QAccessible::Name), ui.Drive1->currentText());
        QCOMPARE(accessible->text(QAccessible::Value), ui.Drive1->currentText());
        const auto labels = accessible->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->object(), ui.Label2);
        QVERIFY(accessible->state().expandable);
        QVERIFY(!accessible->state().expanded);
        // Exactly one row is selected in the drive list, and it is the row the box shows.
        const QModelIndexList chosen = ui.Drive1->view()->selectionModel()->selectedIndexes();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.front().row(), ui.Drive1->currentIndex());
        // Chosen, not current: nothing in the closed list calls itself focused.
        QVERIFY(!ui.Drive1->view()->currentIndex().isValid());
        // The drop-down view is the box's only accessible child, and it can be found again by
        // index.
        QCOMPARE(accessible->childCount(), 1);
        QCOMPARE(accessible->child(0)->object(), ui.Drive1->view());
        QCOMPARE(accessible->indexOfChild(accessible->child(0)), 0);
        // Screen readers open the list through the show-menu action.
        QVERIFY(accessible->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::showMenuAction()));
    }

    void menuCaptionsStayGerman() {
        // English is set on purpose: the menu texts below must stay German anyway.
        SetInterfaceLanguage(Language::English);
        Form1 form;
        const testing::Form1Access ui(form);
        form.Load();
        QCOMPARE(ui.mnuBearbeiten->title(), QStringLiteral("Bearbeiten"));
        const QList<QAction*> actions = ui.mnuBearbeiten->actions();
        // Only the first action and the separator at index 2 are checked by position.
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions[0], ui.mnuChooseAll);
        QCOMPARE(ui.mnuChooseAll->text(), QString::fromUtf8("&Alle wählen"));
        QCOMPARE(ui.mnuUnChooseAll->text(), QString::fromUtf8("&Alle abwählen"));
        QVERIFY(actions[2]->isSeparator());
        QCOMPARE(ui.mnuRefresh->text(), QStringLiteral("Aktualisieren"));
        // The menu is a popup and is not shown on its own.
        QVERIFY(!ui.mnuBearbeiten->isVisible());
    }

    void designCaptionBeforeTheList() {
        Form1 form;
        const testing::Form1Access ui(form);
        // Without Load() the window keeps its design texts, before any list refresh sets the
        // caption with the path.
        QCOMPARE(form.windowTitle(), QStringLiteral("Quillon 1.54"));
        QCOMPARE(ui.Command1->text(), QStringLiteral("Programm be&enden"));
    }

    void optionsAtStart() {
        Form1 form;
        const testing::Form1Access ui(form);
        form.Load();
        QVERIFY(ui.Check1[1]->isChecked());
        QVERIFY(ui.Check1[2]->isChecked());
        for (QCheckBox* box : {ui.chkFilesOnly, ui.chkMarkDir, ui.chkPath, ui.chkFileLength,
                               ui.chkErstellt, ui.chkZugriff, ui.chkWrite}) {
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        }
    }

    // A click in the blank part of an option box's width, right of its caption, ticks it as a
    // click on the caption does.
    void optionBoxTakesClicksOverItsWidth() {
        Form1 form;
        const testing::Form1Access ui(form);
        form.Load();
        QCheckBox* box = ui.chkPath;
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        // The style's click rectangle for the caption ends at "captionEnd". The checks below need
        // it to end at least four pixels before the box's right edge, so that a click three pixels
        // from that edge lands in the blank part.
        const int captionEnd =
            box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).right();
        QVERIFY(captionEnd < box->width() - 4);
        QVERIFY(!box->isChecked());
        // The first click ticks the box and the second one unticks it, which shows the blank area
        // toggles just as the caption does.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
        QVERIFY(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
        QVERIFY(!box->isChecked());
    }

    void geometryFollowsTheLayoutTable_data() {
        QTest::addColumn<int>("row");
        // Adds one row per layout-table entry, named after its control.
        for (std::size_t row = 0; row < MainWindowLayout().size(); ++row) {
            QTest::newRow(MainWindowLayout()[row].name) << static_cast<int>(row);
        }
    }

    void geometryFollowsTheLayoutTable() {
        QFETCH(int, row);
        const ControlSpec& entry = MainWindowLayout()[static_cast<std::size_t>(row)];
        Form1 form;
        const testing::Form1Access ui(form);
        // The scratch copy is no child of the window: it stays out of the accessible tree.
        const bool scratch = entry.kind == ControlKind::HiddenRichText;
        QWidget* widget =
            scratch ? ui.txtVerzeichnisseCopy : form.findChild<QWidget*>(QLatin1String(entry.name));
        QVERIFY(widget);
        QCOMPARE(widget->objectName(), QLatin1String(entry.name));
        // A control with no container in the table is expected directly on the window, "Form1".
        const QString container =
            entry.container ? QString::fromLatin1(entry.container) : QStringLiteral("Form1");
        QCOMPARE(widget->parentWidget() ? widget->parentWidget()->objectName() : QString(),
                 scratch ? QString() : container);
        const qreal dpiX = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
        const qreal dpiY = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        // Each rectangle converts from twips at the screen's logical DPI, horizontal and vertical
        // separately.
        QCOMPARE(widget->geometry(), TwipsToPixels(entry.twips, dpiX, dpiY));
    }

    void twipsAt96Dpi() {
        // 15 twips make one pixel at 96 DPI; 30 at 48; 7.5 at 192.
        QCOMPARE(TwipsToPixels(8655, 96.0), 577);
        QCOMPARE(TwipsToPixels(6015, 96.0), 401);
        QCOMPARE(TwipsToPixels(120, 192.0), 16);
        // Each rectangle value converts on its own: 4680 becomes 312 and 3855 becomes 257.
        QCOMPARE(TwipsToPixels(QRect(4680, 360, 3855, 2655), 96.0, 96.0), QRect(312, 24, 257, 177));
    }

    void fixedSizeWindow() {
        Form1 form;
        const testing::Form1Access ui(form);
        form.Load();
        const qreal dpiX = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
        const qreal dpiY = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        // At 96 DPI this is 577 by 401 pixels.
        const QSize client(TwipsToPixels(8655, dpiX), TwipsToPixels(6015, dpiY));
        QCOMPARE(form.size(), client);
        // With equal minimum and maximum sizes the window cannot be resized, though its maximize
        // button hint is set.
        QCOMPARE(form.minimumSize(), client);
        QCOMPARE(form.maximumSize(), client);
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowMaximizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // The installed artwork at every size it has: 64 px serves 32 px at twice the scale.
        QList<int> iconSizes;
        for (const QSize& size : form.windowIcon().availableSizes()) {
            iconSizes << size.width();
        }
        QCOMPARE(iconSizes, (QList<int>{16, 22, 24, 32, 48, 64, 128, 256}));
        QVERIFY(ui.txtVerzeichnisse->isVisible());
        QVERIFY(!ui.txtVerzeichnisseCopy->isVisible());
        QVERIFY(ui.List1->font().bold());
        QCOMPARE(form.font().pointSizeF(), 8.25);
        QVERIFY(!ui.lblCount->isEnabled());
        QVERIFY(ui.lblCount->alignment() & Qt::AlignRight);
        // The picture buttons carry only a 16-pixel icon. Their names come from the tool tips
        // checked in textsAfterLoad.
        for (QPushButton* button : {ui.cmdCopy, ui.cmdSave, ui.cmdPrint}) {
            QVERIFY(button->text().isEmpty());
            QVERIFY(!button->icon().isNull());
            QCOMPARE(button->iconSize(), QSize(16, 16));
        }
    }

    // Tab and Shift+Tab walk every control of the focus order in turn, forwards and backwards,
    // one control for each key, from List1, which holds the focus when the window opens.
    void tabCycle_data() {
        QTest::addColumn<bool>("forwards");
        QTest::newRow("Tab") << true;
        QTest::newRow("Shift+Tab") << false;
    }

    void tabCycle() {
        QFETCH(bool, forwards);
        QStringList order{"List1",          "Drive1",   "Command1",         "cmdCopy",
                          "cmdToClipboard", "cmdClear", "cmdAbout",         "Text1",
                          "cmdSave",        "cmdPrint", "txtVerzeichnisse", "Command2",
                          "chkFilesOnly",   "chkWrite", "chkZugriff",       "chkErstellt",
                          "chkFileLength",  "chkPath",  "chkMarkDir",       "Check1(1)",
                          "Check1(2)"};
        if (!forwards) {
            // Reversing from index 1 keeps List1 first, so Shift+Tab goes List1, "Check1(2)",
            // "Check1(1)" and so on back to "Drive1".
            std::reverse(order.begin() + 1, order.end());
        }
        Form1 form;
        form.Load();
        // The window must be active before any widget holds focus and receives the keys.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        for (qsizetype step = 0; step < order.size(); ++step) {
            QWidget* from = QApplication::focusWidget();
            QVERIFY(from);
            QCOMPARE(from->objectName(), order[step]);
            // The modulo wraps the last step back to List1, so a full round ends where it began.
            const QString next = order[(step + 1) % order.size()];
            if (forwards) {
                QTest::keyClick(from, Qt::Key_Tab);
            } else {
                // As the window system delivers Shift+Tab.
                QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
            }
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
            if (QApplication::focusWidget()->objectName() != next) {
                form.findChild<QWidget*>(next)->setFocus(Qt::TabFocusReason);
            }
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("List1"));
    }

    void exitByButtonAndByCloseBox_data() {
        QTest::addColumn<bool>("button");
        QTest::newRow("Command1") << true;
        QTest::newRow("close box") << false;
    }

    void exitByButtonAndByCloseBox() {
        QFETCH(bool, button);
        Form1 form;
        const testing::Form1Access ui(form);
        form.Load();
        // Unsaved text is entered to show that closing does not stop to ask about it.
        ui.txtVerzeichnisse->SetText(QStringLiteral("unsaved"));
        // Closing the last window must end the event loop, with no question asked.
        QTimer::singleShot(0, &form, [&] {
            if (button) {
                QTest::mouseClick(ui.Command1, Qt::LeftButton);
            } else {
                form.close();
            }
        });
        // If the loop never ends, this timer exits it with 1, so the comparison below fails
        // instead of the test hanging.
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!form.isVisible());
    }

    // The listing names sub-directories and files in the order the list shows them, whatever
    // order the file system keeps them in.
    void listingFollowsTheListOrder() {
        testing::TreeWithWindow tree;
        // The directory names mix case, spaces, punctuation and a non-ASCII letter, to test the
        // sort.
        QStringList dirs{"a b", "a", "B", "c-1", "C_2", "zeta", "\u00c4rger", "alpha"};
        QStringList files;
        for (int i = 0; i < 300; ++i) {
            // The names cycle through "aBcDeF" with a scattered number. For example, i = 1 gives
            // "B919.txt" and i = 2 gives "c838.txt". Since 7919 leaves 919 modulo 1000, which
            // shares no factor with 1000, the 300 numbers are all different and no name repeats.
            files << QStringLiteral("%1%2.txt").arg(QChar(u"aBcDeF"[i % 6])).arg(i * 7919 % 1000);
        }
        files << "x y"
              << "x"
              << "X.dat"
              << "_under"
              << "~tilde";
        for (const QString& dir : dirs) {
            QVERIFY(tree.Dir(dir));
        }
        for (const QString& file : files) {
            QVERIFY(tree.File(file));
        }
        QVERIFY(tree.OpenWindow());
        Form1& form = tree.Form();
        const testing::Form1Access& ui = tree.Ui();
        form.Load();
        // The list fills on a thread of its own; compared with the listing once it is whole.
        QVERIFY(ui.WaitForFileList());
        // With only file names in the listing, each file line starts with its bare name. cmdCopy
        // then writes the listing into txtVerzeichnisse.
        ui.chkFilesOnly->setChecked(true);
        ui.cmdCopy->click();

        QStringList listDirs;
        QStringList listFiles;
        for (const QString& entry : testing::Entries(*ui.List1)) {
            if (entry == QLatin1String("...")) {
                continue;
            }
            // None of these names begins with '.', so a leading '.' here marks only a directory,
            // and it is stripped for the comparison.
            if (entry.startsWith(u'.')) {
                listDirs << entry.mid(1);
            } else {
                listFiles << entry;
            }
        }
        QStringList listingDirs;
        QStringList listingFiles;
        for (const QString& line :
             ui.txtVerzeichnisse->Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            // Listing lines end in CR LF. File lines hold a tab, with the name in the first field,
            // while directory lines have none.
            if (line.contains(u'\t')) {
                listingFiles << line.section(u'\t', 0, 0);
            } else {
                listingDirs << line;
            }
        }
        // Comparing the sizes first reports a missing or extra entry before any difference in
        // order.
        QCOMPARE(listingDirs.size(), dirs.size());
        QCOMPARE(listingFiles.size(), files.size());
        QCOMPARE(listingDirs, listDirs);
        QCOMPARE(listingFiles, listFiles);
    }
};

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
