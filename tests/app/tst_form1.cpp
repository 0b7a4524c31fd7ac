#include "app/form1.h"
#include "app/layouttable.h"
#include "browser/checklistbox.h"
#include "pane/richtextpane.h"
#include "shared/interfacetexts.h"
#include "shared/twips.h"
#include "support/tree.h"

#include <QtTest>
#include <QtWidgets>

using namespace quillon;

namespace {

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

class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    void textsAfterLoad_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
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
        if (!caption.isNull()) {
            QCOMPARE(CaptionOf(widget), caption);
        }
        if (!toolTip.isNull()) {
            QCOMPARE(widget->toolTip(), toolTip);
            // Screen readers name the picture buttons by their tool tip.
            QCOMPARE(widget->accessibleName(), toolTip);
        }
    }

    void menuCaptionsStayGerman() {
        SetInterfaceLanguage(Language::English);
        Form1 form;
        form.Load();
        QCOMPARE(form.mnuBearbeiten->title(), QStringLiteral("Bearbeiten"));
        const QList<QAction*> actions = form.mnuBearbeiten->actions();
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions[0], form.mnuChooseAll);
        QCOMPARE(form.mnuChooseAll->text(), QString::fromUtf8("&Alle wählen"));
        QCOMPARE(form.mnuUnChooseAll->text(), QString::fromUtf8("&Alle abwählen"));
        QVERIFY(actions[2]->isSeparator());
        QCOMPARE(form.mnuRefresh->text(), QStringLiteral("Aktualisieren"));
        QVERIFY(!form.mnuBearbeiten->isVisible());
    }

    void designCaptionBeforeTheList() {
        Form1 form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Quillon 1.54"));
        QCOMPARE(form.Command1->text(), QStringLiteral("Programm be&enden"));
    }

    void optionsAtStart() {
        Form1 form;
        form.Load();
        QVERIFY(form.Check1[1]->isChecked());
        QVERIFY(form.Check1[2]->isChecked());
        for (QCheckBox* box : {form.chkFilesOnly, form.chkMarkDir, form.chkPath, form.chkFileLength,
                               form.chkErstellt, form.chkZugriff, form.chkWrite}) {
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        }
    }

    void geometryFollowsTheLayoutTable_data() {
        QTest::addColumn<QString>("control");
        for (const ControlSpec& entry : MainWindowLayout()) {
            QTest::newRow(entry.name) << QString::fromLatin1(entry.name);
        }
    }

    void geometryFollowsTheLayoutTable() {
        QFETCH(QString, control);
        Form1 form;
        const ControlSpec* entry = FindControlSpec(control);
        QVERIFY(entry);
        auto* widget = form.findChild<QWidget*>(control);
        QVERIFY(widget);
        const QString container =
            entry->container ? QString::fromLatin1(entry->container) : QStringLiteral("Form1");
        QCOMPARE(widget->parentWidget()->objectName(), container);
        const qreal dpiX = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
        const qreal dpiY = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        QCOMPARE(widget->geometry(), TwipsToPixels(entry->twips, dpiX, dpiY));
    }

    void twipsAt96Dpi() {
        // 15 twips make one pixel at 96 DPI; 30 at 48; 7.5 at 192.
        QCOMPARE(TwipsToPixels(8655, 96.0), 577);
        QCOMPARE(TwipsToPixels(6015, 96.0), 401);
        QCOMPARE(TwipsToPixels(120, 192.0), 16);
        QCOMPARE(TwipsToPixels(QRect(4680, 360, 3855, 2655), 96.0, 96.0), QRect(312, 24, 257, 177));
    }

    void fixedSizeWindow() {
        Form1 form;
        form.Load();
        const qreal dpiX = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
        const qreal dpiY = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        const QSize client(TwipsToPixels(8655, dpiX), TwipsToPixels(6015, dpiY));
        QCOMPARE(form.size(), client);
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
        QVERIFY(form.txtVerzeichnisse->isVisible());
        QVERIFY(!form.txtVerzeichnisseCopy->isVisible());
        QVERIFY(form.List1->font().bold());
        QCOMPARE(form.font().pointSizeF(), 8.25);
        QVERIFY(!form.lblCount->isEnabled());
        QVERIFY(form.lblCount->alignment() & Qt::AlignRight);
        for (QPushButton* button : {form.cmdCopy, form.cmdSave, form.cmdPrint}) {
            QVERIFY(button->text().isEmpty());
            QVERIFY(!button->icon().isNull());
            QCOMPARE(button->iconSize(), QSize(16, 16));
        }
    }

    void tabOrder() {
        Form1 form;
        form.Load();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget(), form.List1);
        const QStringList expected{"List1",          "Drive1",   "Command1",         "cmdCopy",
                                   "cmdToClipboard", "cmdClear", "cmdAbout",         "Text1",
                                   "cmdSave",        "cmdPrint", "txtVerzeichnisse", "Command2",
                                   "chkFilesOnly",   "chkWrite", "chkZugriff",       "chkErstellt",
                                   "chkFileLength",  "chkPath",  "chkMarkDir",       "Check1(1)",
                                   "Check1(2)"};
        QStringList order;
        QWidget* widget = form.List1;
        do {
            order << widget->objectName();
            widget = widget->nextInFocusChain();
            while (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible() ||
                   widget->objectName().isEmpty()) {
                widget = widget->nextInFocusChain();
            }
        } while (widget != form.List1 && order.size() < 40);
        QCOMPARE(order, expected);
    }

    void exitByButtonAndByCloseBox_data() {
        QTest::addColumn<bool>("button");
        QTest::newRow("Command1") << true;
        QTest::newRow("close box") << false;
    }

    void exitByButtonAndByCloseBox() {
        QFETCH(bool, button);
        Form1 form;
        form.Load();
        form.txtVerzeichnisse->SetText(QStringLiteral("unsaved"));
        // Closing the last window must end the event loop, with no question asked.
        QTimer::singleShot(0, &form, [&] {
            if (button) {
                QTest::mouseClick(form.Command1, Qt::LeftButton);
            } else {
                form.close();
            }
        });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!form.isVisible());
    }

    // The listing names sub-directories and files in the order the list shows them, whatever
    // order the file system keeps them in.
    void listingFollowsTheListOrder() {
        testing::Tree tree;
        QStringList dirs{"a b", "a", "B", "c-1", "C_2", "zeta", "\u00c4rger", "alpha"};
        QStringList files;
        for (int i = 0; i < 300; ++i) {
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
        testing::CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(tree.Path()));
        Form1 form;
        form.Load();
        form.chkFilesOnly->setChecked(true);
        form.cmdCopy->click();

        QStringList listDirs;
        QStringList listFiles;
        for (const QString& entry : testing::Entries(*form.List1)) {
            if (entry == QLatin1String("...")) {
                continue;
            }
            if (entry.startsWith(u'.')) {
                listDirs << entry.mid(1);
            } else {
                listFiles << entry;
            }
        }
        QStringList listingDirs;
        QStringList listingFiles;
        for (const QString& line :
             form.txtVerzeichnisse->Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            if (line.contains(u'\t')) {
                listingFiles << line.section(u'\t', 0, 0);
            } else {
                listingDirs << line;
            }
        }
        QCOMPARE(listingDirs.size(), dirs.size());
        QCOMPARE(listingFiles.size(), files.size());
        QCOMPARE(listingDirs, listDirs);
        QCOMPARE(listingFiles, listFiles);
    }
};

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
