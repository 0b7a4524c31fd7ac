// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/form1.h"
#include "dialogs/commondialog.h"
#include "dialogs/savedialog_p.h"
#include "output/panecommands.h"
#include "pane/richtextpane.h"
#include "platform/msgbox.h"
#include "shared/interfacetexts.h"
#include "structurecopy/structurecopy.h"
#include "support/failingvolumes.h"
#include "support/form1access.h"
#include "support/testfiles.h"

#include <QtTest>
#include <QtWidgets>

#include <cstring>
#include <deque>
#include <optional>

using namespace quillon;

namespace {

// The listing mixes umlauts and ß with a tab-separated size note, an empty line and a last line
// without CRLF. A save or clipboard round trip that changes the encoding or the line ends
// therefore fails the comparison.
const QString kListing = QString::fromUtf8("Größe.txt\t [ Länge: 3 KB ]\t\r\n"
                                           "Übersicht äöü ß.odt\t\r\n"
                                           "\r\n"
                                           "letzte Zeile ohne Ende");

using quillon::testing::ReadAll;
using quillon::testing::WriteAll;

// Returns every entry, hidden ones included but not . and .., sorted by name. Tests compare this
// against the exact files they expect, so any extra file a save leaves behind makes the check
// fail.
QStringList Entries(const QString& directory) {
    return QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                     QDir::Name);
}

// The C library's text for the error number, decoded from the local 8-bit encoding; it is the
// expected end of a save failure message.
QString SystemText(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

} // namespace

// Each test function runs in a directory of its own under the temporary root, which is also the
// current directory. Message boxes and save dialogs are replaced by recorders from init to
// cleanup.
class TestPaneCommands : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    // The working directory at start. Cleanup restores it, so a test that changes or removes its
    // current directory does not carry that into the next test.
    QString m_startDir;
    // Named from the test function and the data tag, so every data row writes into a separate,
    // initially empty directory.
    QString m_dir;
    // Every message box shown, recorded as "title|style|prompt" so that one string comparison
    // checks all three parts.
    QStringList m_messages;
    // The setup of every save dialog the form asked for, in the order asked.
    QList<dialogs::SaveDialogSetup> m_dialogs;
    // What the next dialogs answer: a full path, or nothing for cancel.
    std::deque<std::optional<QString>> m_answers;
    // The optional lets init install a fresh replacement and cleanup end it with reset(). While
    // the Scope lives, MsgBoxService calls reach the recorder instead of a real box.
    std::optional<Replaceable<platform::MsgBoxHandler>::Scope> m_messageBoxes;
    // Same as for message boxes. A test that wants the real dialog resets this early, as
    // realDialogTakesTheNameAsTyped does.
    std::optional<Replaceable<dialogs::SaveDialogHandler>::Scope> m_saveDialogs;

    // Saves through the button, so the form's own handler asks the dialog and writes the file.
    void ClickSave(const testing::Form1Access& ui) { ui.cmdSave->click(); }

private slots:
    void initTestCase() { m_startDir = QDir::currentPath(); }

    // Blanks in the data tag become underscores. For example, row "empty pane" of
    // clearEmptiesOnlyTheVisiblePane gets the directory clearEmptiesOnlyTheVisiblePaneempty_pane.
    void init() {
        QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        m_dir = m_root.filePath(QString::fromLatin1(QTest::currentTestFunction()) + tag);
        QVERIFY(QDir().mkpath(m_dir));
        // The form lists and saves relative to the current directory, so each test starts inside
        // its own m_dir.
        QVERIFY(QDir::setCurrent(m_dir));
        m_messages.clear();
        m_dialogs.clear();
        m_answers.clear();
        m_messageBoxes.emplace(platform::MsgBoxService().Replace(
            [this](const QString& prompt, int style, const QString& title) {
                m_messages << QStringLiteral("%1|%2|%3").arg(title).arg(style).arg(prompt);
            }));
        m_saveDialogs.emplace(
            dialogs::SaveDialogService().Replace([this](const dialogs::SaveDialogSetup& setup) {
                m_dialogs << setup;
                // With no answer queued the dialog counts as cancelled, so a test that queues none
                // writes nothing instead of blocking.
                if (m_answers.empty()) {
                    return std::optional<QString>();
                }
                // Copied before pop_front(), which destroys the front element.
                const std::optional<QString> answer = m_answers.front();
                m_answers.pop_front();
                return answer;
            }));
    }

    // The current directory is restored first, so the "gone" row leaves the removed directory
    // before anything else runs.
    void cleanup() {
        QDir::setCurrent(m_startDir);
        m_saveDialogs.reset();
        m_messageBoxes.reset();
        // Some rows switch to English; German is restored so later tests start from the same
        // language.
        SetInterfaceLanguage(Language::German);
        // Hands m_dir back to failingvolumes, through which the read-only and full rows prepared
        // it.
        failingvolumes::Release(m_dir);
    }

    // The hidden pane keeps the copy of the last save, so printing after a clear still works
    // from a fresh copy and nothing reads the stale one.
    void clearEmptiesOnlyTheVisiblePane_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("listing") << kListing;
        QTest::newRow("empty pane") << QString();
    }

    void clearEmptiesOnlyTheVisiblePane() {
        QFETCH(QString, text);
        Form1 form;
        const testing::Form1Access ui(form);
        ui.txtVerzeichnisse->SetText(text);
        // A save must happen before the clear, because the hidden copy pane is filled by the save.
        m_answers.push_back(m_dir + QStringLiteral("/liste.txt"));
        ClickSave(ui);
        ui.cmdClear->click();
        // Only the visible pane is emptied; the copy still holds the saved text, even when that
        // text was empty.
        QCOMPARE(ui.txtVerzeichnisse->Text(), QString());
        QCOMPARE(ui.txtVerzeichnisseCopy->Text(), text);
        QVERIFY(m_messages.isEmpty());
    }

    // A fresh form lists the directory to get the expected listing. A second form that held
    // kListing is then cleared and listed; it must show exactly that listing, with nothing of the
    // old text before it.
    void clearThenStructureCopyHoldsOnlyTheNewListing() {
        WriteAll(m_dir + QStringLiteral("/a.txt"), "a");
        QVERIFY(QDir().mkdir(m_dir + QStringLiteral("/sub")));
        Form1 fresh;
        const testing::Form1Access freshUi(fresh);
        // The copy command lists the current directory, which init set to m_dir, now holding a.txt
        // and sub.
        freshUi.cmdCopy->click();
        const QString listing = freshUi.txtVerzeichnisse->Text();
        QVERIFY(listing.contains(QStringLiteral("a.txt")));

        Form1 form;
        const testing::Form1Access ui(form);
        ui.txtVerzeichnisse->SetText(kListing);
        ui.cmdClear->click();
        ui.cmdCopy->click();
        QCOMPARE(ui.txtVerzeichnisse->Text(), listing);
    }

    void clipboardGetsTheWholeText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        // The rows cover a selection in the middle (from 4, length 10), a caret after the last
        // character, and an empty pane.
        QTest::newRow("part selected") << kListing << 4 << 10;
        QTest::newRow("caret at the end") << kListing << int(kListing.size()) << 0;
        QTest::newRow("empty pane") << QString() << 0 << 0;
    }

    void clipboardGetsTheWholeText() {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        // The clipboard first holds text, HTML and a custom format. The format check below then
        // proves that copying replaces every format, not just the text.
        auto* earlier = new QMimeData;
        earlier->setText(QStringLiteral("earlier text"));
        earlier->setHtml(QStringLiteral("<b>earlier</b>"));
        earlier->setData(QStringLiteral("application/x-earlier"), "bytes");
        // QClipboard takes ownership of the QMimeData, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(earlier);

        Form1 form;
        const testing::Form1Access ui(form);
        form.show();
        ui.txtVerzeichnisse->SetText(text);
        ui.txtVerzeichnisse->SetSelStart(selStart);
        ui.txtVerzeichnisse->SetSelLength(selLength);
        ui.cmdToClipboard->click();

        const QMimeData* content = QGuiApplication::clipboard()->mimeData();
        QVERIFY(content);
        // Only text/plain remains after the copy.
        QCOMPARE(content->formats(), QStringList{QStringLiteral("text/plain")});
        // The whole pane text is copied whatever the selection was, e.g. all of kListing in the
        // "part selected" row, not the ten characters from 4.
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QCOMPARE(ui.txtVerzeichnisse->Text(), text);
        // Afterwards the caret is at 0 with nothing selected, in every row.
        QCOMPARE(ui.txtVerzeichnisse->SelStart(), 0);
        QCOMPARE(ui.txtVerzeichnisse->SelLength(), 0);
        // After FlushView the view's own selected text and cursor position are checked too, not
        // only the pane's stored values.
        ui.txtVerzeichnisse->FlushView();
        QCOMPARE(ui.txtVerzeichnisse->SelectedText(), QString());
        QCOMPARE(ui.txtVerzeichnisse->CursorPosition(), 0);
    }

    // Two saves in a row: the first dialog starts in the directory the list shows with the one
    // file type, the second with the name chosen before; names are taken as typed and an
    // existing file is replaced.
    void saveWritesThePaneText_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("filter");
        QTest::newRow("German") << true << QStringLiteral("Textdateien (*.txt)");
        QTest::newRow("English") << false << QStringLiteral("Textfiles (*.txt)");
    }

    void saveWritesThePaneText() {
        QFETCH(bool, german);
        QFETCH(QString, filter);
        SetInterfaceLanguage(german ? Language::German : Language::English);
        Form1 form;
        const testing::Form1Access ui(form);
        // Load starts the file list, and the window title shows its directory once the list is
        // ready; the first dialog is expected to start there.
        form.Load();
        QVERIFY(ui.WaitForFileList());
        const QString chosen = m_dir + QStringLiteral("/Liste");
        // Both dialogs answer the same path, so the second save must replace the first file.
        m_answers = {chosen, chosen};

        ui.txtVerzeichnisse->SetText(kListing);
        ClickSave(ui);
        // The file holds the pane text as UTF-8, byte for byte, CRLFs included.
        QCOMPARE(ReadAll(chosen), kListing.toUtf8());
        const QString second = QStringLiteral("kurz\r\n");
        ui.txtVerzeichnisse->SetText(second);
        ClickSave(ui);
        // The shorter second text replaces the longer first one completely, with no tail of the
        // earlier content.
        QCOMPARE(ReadAll(chosen), second.toUtf8());

        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
        // Only "Liste" exists: no ".txt" is added to the name and no other file is left behind.
        QCOMPARE(Entries(m_dir), QStringList{QStringLiteral("Liste")});
        QCOMPARE(m_dialogs.size(), 2);
        QVERIFY(form.windowTitle().endsWith(QStringLiteral(" - ") + m_dialogs[0].Directory));
        // Canonical paths are compared, so a symbolic link in the temporary directory's path does
        // not matter.
        QCOMPARE(QFileInfo(m_dialogs[0].Directory).canonicalFilePath(),
                 QFileInfo(m_dir).canonicalFilePath());
        // The first dialog starts without a name; the second is preset to the name chosen in the
        // first.
        QCOMPARE(m_dialogs[0].FileName, QString());
        QCOMPARE(m_dialogs[1].FileName, chosen);
        for (const auto& dialog : m_dialogs) {
            QCOMPARE(dialog.NameFilters, QStringList{filter});
        }
        // The common dialog keeps the filter as "description|pattern", e.g. "Textdateien
        // (*.txt)|*.txt" in German.
        QCOMPARE(ui.cdlg1.Filter, filter + QStringLiteral("|*.txt"));
    }

    void cancelWritesNothingAndShowsNothing() {
        Form1 form;
        const testing::Form1Access ui(form);
        // A name from an earlier save must survive a cancel unchanged.
        ui.cdlg1.FileName = m_dir + QStringLiteral("/earlier.txt");
        ui.txtVerzeichnisse->SetText(kListing);
        // A single nullopt answers the one dialog with cancel.
        m_answers = {std::nullopt};
        ClickSave(ui);
        QCOMPARE(m_dialogs.size(), 1);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(Entries(m_dir), QStringList());
        QCOMPARE(ui.cdlg1.FileName, m_dir + QStringLiteral("/earlier.txt"));
    }

    // The message names the number, the system's description and the full path; an existing
    // file keeps its content.
    void failureShowsTheSaveMessage_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("errorNumber");
        // Columns: how the save is made to fail, the number the message must show, and the error
        // number whose system text ends the message. The read-only row's 0 is replaced by what
        // MakeReadOnly returns.
        QTest::newRow("missing directory, German") << true << "missing" << 76 << ENOENT;
        QTest::newRow("missing directory, English") << false << "missing" << 76 << ENOENT;
        QTest::newRow("read-only directory") << true << "read-only" << 70 << 0;
        QTest::newRow("device full") << false << "full" << 61 << ENOSPC;
        QTest::newRow("current directory removed") << true << "gone" << 53 << ENOENT;
    }

    void failureShowsTheSaveMessage() {
        QFETCH(bool, german);
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(int, errorNumber);
        SetInterfaceLanguage(german ? Language::German : Language::English);
        const QByteArray oldContent("the listing saved before\r\n");
        QString path = m_dir + QStringLiteral("/liste.txt");
        if (kind == "missing") {
            // The subdirectory fehlt is never created, so the file cannot be opened.
            path = m_dir + QStringLiteral("/fehlt/liste.txt");
        } else if (kind == "read-only") {
            // The old file is written before the directory turns read-only, so the check at the
            // end can prove that it keeps its content.
            WriteAll(path, oldContent);
            // MakeReadOnly returns the error number that writing will meet; 0 means the
            // permissions are not enforced here, so the row is skipped.
            errorNumber = failingvolumes::MakeReadOnly(m_dir);
            if (errorNumber == 0) {
                QSKIP("root without a mount namespace ignores directory permissions");
            }
        } else if (kind == "full") {
            if (!failingvolumes::MountSmallDevice(m_dir, 16)) {
                QSKIP("mounting a small device needs root");
            }
            // The old file is written on the small device first, and the failed save must leave it
            // as it was.
            WriteAll(path, oldContent);
        } else if (kind == "gone") {
            // The dialog never opens, so the title shows no name at all.
            QVERIFY(QDir().mkdir(m_dir + QStringLiteral("/gone")));
            // The current directory is entered and then removed, so the save fails before any
            // dialog and path stays empty in the title.
            QVERIFY(QDir::setCurrent(m_dir + QStringLiteral("/gone")));
            QVERIFY(QDir().rmdir(m_dir + QStringLiteral("/gone")));
            path.clear();
        }
        m_answers = {path};
        Form1 form;
        const testing::Form1Access ui(form);
        // 1000 copies of the 75-character listing make about 75,000 characters, enough to run out
        // of room on the small device.
        ui.txtVerzeichnisse->SetText(kListing.repeated(1000));
        ClickSave(ui);

        const QString prompt = german
                                   ? QStringLiteral("Fehler beim Speichern der Datei aufgetreten:")
                                   : QStringLiteral("Error occured while saving:");
        const QString title = german ? QStringLiteral("Speichern von %1 fehlgeschlagen!")
                                     : QStringLiteral("Saving of %1 failed!");
        // Exactly one message: the title with the full path, the style, the prompt, an empty line,
        // then the number and the system's description.
        QCOMPARE(m_messages,
                 QStringList{title.arg(path) + QStringLiteral("|48|") + prompt +
                             QStringLiteral("\r\n\r\n%1: ").arg(number) + SystemText(errorNumber)});
        // In the "gone" row the dialog never opens; in every other row it opens once.
        QCOMPARE(m_dialogs.size(), kind == "gone" ? 0 : 1);
        // Where a file is left at the path (the read-only and full rows), it still holds the old
        // content.
        if (QFileInfo::exists(path)) {
            QCOMPARE(ReadAll(path), oldContent);
        }
    }

    // The real dialog, answered the way a user would: it must neither ask before replacing a
    // file nor add an extension to the typed name.
    void realDialogTakesTheNameAsTyped_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("name typed over an existing file") << true;
        QTest::newRow("cancelled") << false;
    }

    void realDialogTakesTheNameAsTyped() {
        QFETCH(bool, accept);
        SetInterfaceLanguage(Language::German);
        // Ends the save dialog replacement, so the real SaveDialog opens; message boxes are still
        // recorded.
        m_saveDialogs.reset();
        const QString path = m_dir + QStringLiteral("/neu");
        const QByteArray oldContent("old content, longer than the new one\r\n");
        // The old content is longer than the new text, so a save that does not truncate would
        // leave a tail and fail the check.
        WriteAll(path, oldContent);
        Form1 form;
        const testing::Form1Access ui(form);
        form.show();
        ui.txtVerzeichnisse->SetText(QStringLiteral("neu\r\n"));

        QStringList seen;
        // The timer polls every 20 ms while ClickSave sits in the dialog's modal event loop.
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // The save dialog is checked first, so any other modal dialog is taken as a question.
            if (auto* dialog = qobject_cast<dialogs::SaveDialog*>(modal)) {
                auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileType"));
                QStringList nameFilters;
                for (int i = 0; i < types->count(); ++i) {
                    nameFilters << types->itemText(i);
                }
                // Records where the dialog starts and its file types joined by ';'.
                seen << QStringLiteral("dialog in %1 with %2")
                            .arg(QFileInfo(dialog->Directory()).canonicalFilePath(),
                                 nameFilters.join(QLatin1Char(';')));
                // After a question, give up rather than answer the dialog forever.
                if (accept && seen.size() == 1) {
                    // Typed into the name box, which the dialog reads on accept.
                    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileName"));
                    QVERIFY(name);
                    name->setText(QStringLiteral("neu"));
                    // Queued, so that a question inside accept() meets this timer again.
                    QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
                } else {
                    // Reached in the cancel row, and on a second visit to the dialog after a
                    // question.
                    dialog->reject();
                }
            } else if (auto* question = qobject_cast<QDialog*>(modal)) {
                // A question is recorded by its title and rejected; the comparison below allows
                // only the single dialog entry, so any question fails the test.
                seen << QStringLiteral("question: ") + question->windowTitle();
                question->reject();
            }
        });
        answer.start(20);
        ClickSave(ui);
        answer.stop();

        QCOMPARE(seen, QStringList{QStringLiteral("dialog in %1 with Textdateien (*.txt)")
                                       .arg(QFileInfo(m_dir).canonicalFilePath())});
        QVERIFY(m_messages.isEmpty());
        // Only "neu" exists: no extension was added and no second file was made.
        QCOMPARE(Entries(m_dir), QStringList{QStringLiteral("neu")});
        QCOMPARE(ReadAll(path), accept ? QByteArray("neu\r\n") : oldContent);
        // The name is remembered only when accepted; on cancel it stays empty, as this form never
        // had one.
        QCOMPARE(ui.cdlg1.FileName, accept ? path : QString());
    }
};

int main(int argc, char* argv[]) {
    // Called before the application and the tests, so the read-only and small-device mounts of the
    // failure rows stay in the test's own namespace.
    failingvolumes::EnterPrivateMounts();
    QApplication app(argc, argv);
    TestPaneCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_panecommands.moc"
