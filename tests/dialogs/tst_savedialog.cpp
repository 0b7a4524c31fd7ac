// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/commondialog.h"
#include "dialogs/savedialog_p.h"
#include "platform/failure.h"
#include "support/deepfolder.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillon::dialogs;
namespace platform = quillon::platform;

namespace {

// A filter list with one type, a description showing its pattern, in the form SaveDialog takes.
const QStringList kTextFiles{QStringLiteral("Text files (*.txt)")};

// A QVERIFY here returns only from this helper: the failure is recorded, but the caller goes on.
void Touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// A directory with what a save dialog must sort out: directories (one reached through a link),
// files of the type and of others, hidden entries and a name with a line break.
void MakeFixture(const QString& root) {
    // The listing test expects six of the eight entries made here to be shown.
    QDir dir(root);
    QVERIFY(dir.mkdir(QStringLiteral("b-dir")));
    QVERIFY(dir.mkdir(QStringLiteral("A-dir")));
    QVERIFY(dir.mkdir(QStringLiteral(".hidden-dir")));
    // link-dir is a symbolic link to A-dir, so it must be listed as a directory.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("A-dir")), dir.filePath("link-dir")));
    for (const char* name : {"one.txt", "Two.TXT", "three.jpg", ".hidden.txt", "new\nline.txt"}) {
        Touch(dir.filePath(QString::fromUtf8(name)));
    }
}

// The display text of every row, in the order the view shows them.
QStringList Shown(const SaveDialog& dialog) {
    const auto* view = dialog.findChild<QListView*>(QStringLiteral("entries"));
    QStringList shown;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        shown << view->model()->index(row, 0).data().toString();
    }
    return shown;
}

// Listing runs asynchronously; this waits up to 5 seconds for Listed() to turn true.
bool WaitForListing(const SaveDialog& dialog) {
    return QTest::qWaitFor([&] { return dialog.Listed(); }, 5000);
}

QLineEdit* NameField(const SaveDialog& dialog) {
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileName"));
}

// Lays the items out first, so visualRect is valid even before the view has painted.
void DoubleClick(QListView* view, const QModelIndex& index) {
    view->doItemsLayout();
    const QPoint at = view->visualRect(index).center();
    // A view takes a double click only on the item its press was on.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// The desktop's bookmarks, in the test's own configuration folder.
void WriteBookmarks(const QString& folder) {
    // The bookmarks file under XDG_CONFIG_HOME, which initTestCase points at m_config, so the
    // user's real bookmarks are never read or overwritten.
    const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") + "/gtk-3.0/bookmarks";
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QFile bookmarks(file);
    QVERIFY(bookmarks.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // One bookmark per line: the encoded file URL, a space, then its label.
    bookmarks.write(QUrl::fromLocalFile(folder).toEncoded() + " Bookmarked\n");
}

} // namespace

class TestSaveDialog : public QObject {
    Q_OBJECT

    // The user's configuration folder, where the desktop keeps its bookmarks.
    QTemporaryDir m_config;

private slots:
    // Set before any test, so every dialog reads only the test's bookmarks.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path())); }

    void listsDirectoriesThenFilesOfTheType() {
        QTemporaryDir root;
        MakeFixture(root.path());
        SaveDialog dialog(root.path(), kTextFiles, QString());
        QVERIFY(WaitForListing(dialog));
        // Directories come first, then the files matching the type. Each group is ordered without
        // regard to case, and Two.TXT matches "*.txt" regardless of case. Hidden entries and
        // three.jpg are left out, and the line break in a name is shown as '?'.
        QCOMPARE(Shown(dialog),
                 (QStringList{"A-dir", "b-dir", "link-dir", "new?line.txt", "one.txt", "Two.TXT"}));
        // The lookIn label shows the start directory's path.
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lookIn"))->text(), root.path());
        QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("fileType"))->currentText(),
                 kTextFiles.first());
    }

    // A folder of a long path keeps the dialog as wide as it was, Save and Cancel on the screen:
    // the path is shown shortened in its middle, and whole to assistive tools, which read it
    // as the folder under its caption and hear it with the name field.
    void longFolderPathKeepsTheDialogOnScreen() {
        QTemporaryDir root;
        QString folder = root.path();
        // Appends one segment at a time until the path passes 400 characters, far wider than the
        // dialog may grow.
        while (folder.size() < 400) {
            folder += QStringLiteral("/a-rather-long-folder-name");
        }
        QVERIFY(QDir().mkpath(folder));
        SaveDialog dialog(folder, kTextFiles, QString());
        QVERIFY(WaitForListing(dialog));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookIn"));
        // The dialog must not have widened to fit the path, and its minimum size must not force it
        // to.
        QVERIFY(dialog.width() <= 680);
        QVERIFY(dialog.minimumSizeHint().width() < 680);
        // U+2026 is the ellipsis that marks where the path was shortened.
        QVERIFY(lookIn->text().contains(QChar(0x2026)));
        QVERIFY(lookIn->fontMetrics().horizontalAdvance(lookIn->text()) <= lookIn->width());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(lookIn);
        // The shortened text is only for display; assistive tools get the full path as the label's
        // name.
        QCOMPARE(accessible->text(QAccessible::Name), folder);
        const auto labels = accessible->relations(QAccessible::Label);
        // Exactly one label relation, the caption, and it must have a name of its own.
        QCOMPARE(labels.size(), 1);
        QVERIFY(!labels.front().first->text(QAccessible::Name).isEmpty());
        // The name field's accessible description ends with the folder, so it is heard together
        // with the field.
        QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))
                    ->accessibleDescription()
                    .endsWith(folder));
    }

    // A folder whose path is longer than the system takes in one call is listed as any other:
    // the window reaches such folders, and the dialog starts in them.
    void listsAFolderBeyondTheLongestPath() {
        // The files are made with the *at calls on Fd(), relative to the descriptor, so they never
        // go through the over-long path.
        quillon::testing::DeepFolder deep;
        QVERIFY(deep.IsValid());
        const int dir = deep.Fd();
        const QByteArray& path = deep.Path();
        const int file = ::openat(dir, "kept.txt", O_WRONLY | O_CREAT, 0600);
        QVERIFY(file >= 0);
        ::close(file);
        QCOMPARE(::mkdirat(dir, "inner", 0700), 0);
        {
            SaveDialog dialog(QFile::decodeName(path), kTextFiles, QString());
            QVERIFY(WaitForListing(dialog));
            QCOMPARE(Shown(dialog), (QStringList{"inner", "kept.txt"}));
        }
        QCOMPARE(::unlinkat(dir, "kept.txt", 0), 0);
        QCOMPARE(::unlinkat(dir, "inner", AT_REMOVEDIR), 0);
        // TakeDown's result is checked, so a failed removal of the deep folder fails the test.
        QVERIFY(deep.TakeDown());
    }

    // What the name field holds when Return is pressed there: a file is chosen, a folder
    // opened, a pattern filters, a name of blanks alone is refused. The home folder is b-dir.
    void typedName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");    // relative to the fixture; empty: not accepted
        QTest::addColumn<QString>("directory"); // where the dialog is afterwards
        QTest::addColumn<QString>("field");     // what the name field holds afterwards
        QTest::addColumn<bool>("problem");      // whether the dialog says what is wrong
        // A relative name is taken in the dialog's current directory, which is the fixture root.
        QTest::newRow("new name") << "list"
                                  << "list"
                                  << ""
                                  << "list" << false;
        QTest::newRow("existing file") << "one.txt"
                                       << "one.txt"
                                       << ""
                                       << "one.txt" << false;
        QTest::newRow("into a sub-directory") << "A-dir/inner.txt"
                                              << "A-dir/inner.txt"
                                              << ""
                                              << "A-dir/inner.txt" << false;
        QTest::newRow("directory opens") << "b-dir"
                                         << ""
                                         << "b-dir"
                                         << "" << false;
        QTest::newRow("folder ending in a slash opens") << "A-dir/"
                                                        << ""
                                                        << "A-dir"
                                                        << "" << false;
        // A missing folder is not created: the field keeps the text and the problem label is
        // shown.
        QTest::newRow("missing folder ending in a slash") << "new-dir/"
                                                          << ""
                                                          << ""
                                                          << "new-dir/" << true;
        // ".." goes to the parent; the check's cleanPath turns root/.. into the temporary parent.
        QTest::newRow("parent opens") << ".."
                                      << ""
                                      << ".."
                                      << "" << false;
        // Names are not trimmed: the leading and trailing blanks stay in the chosen path.
        QTest::newRow("blanks around a name belong to it") << " x "
                                                           << " x "
                                                           << ""
                                                           << " x " << false;
        // Nothing is accepted and no problem is shown, and Save stays disabled because the trimmed
        // field is empty.
        QTest::newRow("blanks alone are no name") << "   "
                                                  << ""
                                                  << ""
                                                  << "   " << false;
        // A leading "~/" is replaced by HOME, which the test sets to b-dir.
        QTest::newRow("tilde is the home folder") << "~/x.txt"
                                                  << "b-dir/x.txt"
                                                  << ""
                                                  << "~/x.txt" << false;
        QTest::newRow("tilde alone opens it") << "~"
                                              << ""
                                              << "b-dir"
                                              << "" << false;
        // Only a leading tilde is expanded; one inside a name is kept.
        QTest::newRow("a tilde inside a name stays") << "a~/b"
                                                     << "a~/b"
                                                     << ""
                                                     << "a~/b" << false;
        // A pattern filters the list in place; the directory stays the same and the pattern stays
        // in the field.
        QTest::newRow("pattern filters") << "*.jpg"
                                         << ""
                                         << ""
                                         << "*.jpg" << false;
        // The folder part is opened and the field keeps only the pattern.
        QTest::newRow("pattern in a sub-folder") << "A-dir/*.jpg"
                                                 << ""
                                                 << "A-dir"
                                                 << "*.jpg" << false;
        // A missing folder before a pattern is refused with a problem shown, and the whole text is
        // kept.
        QTest::newRow("pattern in a missing folder") << "nowhere/*.jpg"
                                                     << ""
                                                     << ""
                                                     << "nowhere/*.jpg" << true;
    }

    void typedName() {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(QString, directory);
        QFETCH(QString, field);
        QFETCH(bool, problem);
        // The root sits inside a parent of known path, so the ".." row ends in a folder the test
        // can name.
        QTemporaryDir parent;
        const QString root = parent.filePath(QStringLiteral("root"));
        QVERIFY(QDir().mkdir(root));
        MakeFixture(root);
        const QByteArray home = qgetenv("HOME");
        // HOME is changed only while typing and Return are handled, which is when the tilde is
        // expanded, and restored before any check can fail.
        qputenv("HOME", QFile::encodeName(root + QStringLiteral("/b-dir")));
        SaveDialog dialog(root, kTextFiles, QString());
        dialog.show();
        QTest::keyClicks(NameField(dialog), typed);
        QTest::keyClick(NameField(dialog), Qt::Key_Return);
        qputenv("HOME", home);
        // An empty chosen means the dialog must still be open and must have chosen nothing.
        if (chosen.isEmpty()) {
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.ChosenPath(), QString());
            // cleanPath also turns root plus an empty directory, "root/", back into root.
            QCOMPARE(dialog.Directory(), QDir::cleanPath(root + u'/' + directory));
            // After opening a folder its new listing must still finish.
            QVERIFY(WaitForListing(dialog));
        } else {
            // An accepted row closes the dialog, and the chosen path is the fixture root joined
            // with the name.
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.ChosenPath(), root + u'/' + chosen);
        }
        QCOMPARE(NameField(dialog)->text(), field);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("problem"))->isVisibleTo(&dialog),
                 problem);
        auto* save = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
        // Save is enabled exactly when the field holds something other than blanks.
        QCOMPARE(save->isEnabled(), !field.trimmed().isEmpty());
    }

    // A pattern lists only what it matches, until another type is chosen; the folder's
    // sub-directories stay in the list.
    void patternFiltersTheList() {
        QTemporaryDir root;
        MakeFixture(root.path());
        SaveDialog dialog(root.path(), {"Text files (*.txt)", "Pictures (*.jpg)"}, QString());
        dialog.show();
        // Two patterns separated by ';', each matched without regard to case: "*.JPG" matches
        // three.jpg and "o*" matches one.txt.
        QTest::keyClicks(NameField(dialog), QStringLiteral("*.JPG;o*"));
        QTest::keyClick(NameField(dialog), Qt::Key_Return);
        QVERIFY(WaitForListing(dialog));
        QCOMPARE(Shown(dialog),
                 (QStringList{"A-dir", "b-dir", "link-dir", "one.txt", "three.jpg"}));
        // The pattern is left selected, so typing a name replaces it.
        QCOMPARE(NameField(dialog)->selectedText(), QStringLiteral("*.JPG;o*"));
        // A pattern is never saved as a file name.
        QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("*.JPG;o*"))));
        // Choosing the second type drops the typed pattern in favour of that type's "*.jpg".
        dialog.findChild<QComboBox*>(QStringLiteral("fileType"))->setCurrentIndex(1);
        QVERIFY(WaitForListing(dialog));
        QCOMPARE(Shown(dialog), (QStringList{"A-dir", "b-dir", "link-dir", "three.jpg"}));
    }

    // Return means what it means where the focus is: only the name field and the Save button
    // confirm the name; on a folder it opens the folder, on a file it takes the file's name to
    // the name field, on the parent button it goes up, on a place it goes there, on the type
    // box nothing.
    void returnWhereTheFocusIs_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("chosen");    // relative to the fixture; empty: not accepted
        QTest::addColumn<QString>("directory"); // relative to the fixture's A-dir
        QTest::addColumn<QString>("field");
        QTest::newRow("name field") << "fileName"
                                    << "A-dir/keep.txt"
                                    << ""
                                    << "keep.txt";
        QTest::newRow("Save button") << "save"
                                     << "A-dir/keep.txt"
                                     << ""
                                     << "keep.txt";
        QTest::newRow("Cancel button") << "cancel"
                                       << ""
                                       << ""
                                       << "keep.txt";
        // Return on a folder opens it, and the field keeps the kept name.
        QTest::newRow("folder in the list") << "folder"
                                            << ""
                                            << "inner"
                                            << "keep.txt";
        // Return on a file only copies its name to the field; nothing is accepted.
        QTest::newRow("file in the list") << "file"
                                          << ""
                                          << ""
                                          << "inside.txt";
        // The parent button goes from A-dir up to the fixture root.
        QTest::newRow("parent button") << "toParent"
                                       << ""
                                       << ".."
                                       << "keep.txt";
        // The last place in the list is taken to be the bookmark written in the test, A-dir/inner.
        QTest::newRow("a place") << "places"
                                 << ""
                                 << "inner"
                                 << "keep.txt";
        QTest::newRow("type box") << "fileType"
                                  << ""
                                  << ""
                                  << "keep.txt";
    }

    void returnWhereTheFocusIs() {
        QFETCH(QString, focus);
        QFETCH(QString, chosen);
        QFETCH(QString, directory);
        QFETCH(QString, field);
        QTemporaryDir root;
        MakeFixture(root.path());
        // The dialog starts in A-dir, and the kept name lies there, so the field starts as
        // "keep.txt".
        const QString start = root.filePath(QStringLiteral("A-dir"));
        QVERIFY(QDir(start).mkdir(QStringLiteral("inner")));
        Touch(start + QStringLiteral("/inner/keep.txt"));
        Touch(start + QStringLiteral("/inside.txt"));
        WriteBookmarks(start + QStringLiteral("/inner"));
        SaveDialog dialog(start, kTextFiles, start + QStringLiteral("/keep.txt"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(WaitForListing(dialog));

        auto* view = dialog.findChild<QListView*>(QStringLiteral("entries"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QWidget* target = nullptr;
        if (focus == "folder" || focus == "file") {
            target = view;
            const QString entry = focus == "folder" ? "inner" : "inside.txt";
            // Selecting a row copies a file's name to the field, so the field is set back to the
            // kept name afterwards.
            view->setCurrentIndex(view->model()->index(Shown(dialog).indexOf(entry), 0));
            NameField(dialog)->setText(QStringLiteral("keep.txt"));
        } else if (focus == "save") {
            target = buttons->button(QDialogButtonBox::Save);
        } else if (focus == "cancel") {
            target = buttons->button(QDialogButtonBox::Cancel);
        } else if (focus == "places") {
            auto* places = dialog.findChild<QListWidget*>(QStringLiteral("places"));
            target = places;
            places->setCurrentRow(places->count() - 1);
        } else {
            // The remaining cases use the widget's object name, such as fileName, toParent or
            // fileType.
            target = dialog.findChild<QWidget*>(focus);
        }
        QVERIFY(target);
        target->setFocus();
        // The key only goes where the focus is, so focus must really be on the target; this needs
        // the window to be exposed.
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_Return);

        QCOMPARE(dialog.ChosenPath(), chosen.isEmpty() ? QString() : root.filePath(chosen));
        // The dialog stays open unless a name was accepted or Cancel closed it.
        QCOMPARE(dialog.isVisible(), chosen.isEmpty() && focus != "cancel");
        QCOMPARE(dialog.Directory(), QDir::cleanPath(start + u'/' + directory));
        QCOMPARE(NameField(dialog)->text(), field);
        if (focus == "file") {
            // After taking a file's name, the focus moves on to the name field.
            QCOMPARE(QApplication::focusWidget(), NameField(dialog));
        }
    }

    void emptyNameCannotBeSaved() {
        QTemporaryDir root;
        SaveDialog dialog(root.path(), kTextFiles, QString());
        dialog.show();
        auto* save = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
        // With an empty field, Save is disabled and Return in the field does nothing.
        QVERIFY(!save->isEnabled());
        QTest::keyClick(NameField(dialog), Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QTest::keyClicks(NameField(dialog), QStringLiteral("a"));
        QVERIFY(save->isEnabled());
    }

    // The name kept from the last save: only its name where it lies in the start directory,
    // its full path where it lies elsewhere; confirming it gives that full path back.
    void startName_data() {
        QTest::addColumn<bool>("sameDirectory");
        QTest::newRow("same directory") << true;
        QTest::newRow("elsewhere") << false;
    }

    void startName() {
        QFETCH(bool, sameDirectory);
        QTemporaryDir root;
        QTemporaryDir elsewhere;
        // The kept name lies either in the start directory or in another one.
        const QString kept = (sameDirectory ? root.path() : elsewhere.path()) + "/old.txt";
        SaveDialog dialog(root.path(), kTextFiles, kept);
        dialog.show();
        // Only the bare name is shown when it lies in the start directory; otherwise its full path
        // is shown.
        QCOMPARE(NameField(dialog)->text(), sameDirectory ? QStringLiteral("old.txt") : kept);
        // The whole text is selected, so typing replaces it.
        QCOMPARE(NameField(dialog)->selectedText(), NameField(dialog)->text());
        QTest::keyClick(NameField(dialog), Qt::Key_Return);
        // Confirming gives back the kept full path in both rows.
        QCOMPARE(dialog.ChosenPath(), kept);
    }

    void walkingTheList() {
        QTemporaryDir root;
        MakeFixture(root.path());
        Touch(root.filePath(QStringLiteral("A-dir/inside.txt")));
        SaveDialog dialog(root.path(), kTextFiles, QString());
        dialog.show();
        QVERIFY(WaitForListing(dialog));
        auto* view = dialog.findChild<QListView*>(QStringLiteral("entries"));

        // Selecting a file puts its name in the field.
        view->setCurrentIndex(view->model()->index(Shown(dialog).indexOf("one.txt"), 0));
        QCOMPARE(NameField(dialog)->text(), QStringLiteral("one.txt"));

        // Activating a directory opens it; the parent button leads back.
        emit view->activated(view->model()->index(0, 0));
        QCOMPARE(dialog.Directory(), root.filePath(QStringLiteral("A-dir")));
        QVERIFY(WaitForListing(dialog));
        // Of A-dir's entries only inside.txt matches the type.
        QCOMPARE(Shown(dialog), QStringList{"inside.txt"});
        dialog.findChild<QToolButton*>(QStringLiteral("toParent"))->click();
        QCOMPARE(dialog.Directory(), root.path());
        QVERIFY(WaitForListing(dialog));

        // A double click on a folder only opens it; on a file it chooses the file.
        const QModelIndex bDir = view->model()->index(Shown(dialog).indexOf("b-dir"), 0);
        DoubleClick(view, bDir);
        QCOMPARE(dialog.Directory(), root.filePath(QStringLiteral("b-dir")));
        QVERIFY(dialog.isVisible());
        dialog.findChild<QToolButton*>(QStringLiteral("toParent"))->click();
        QVERIFY(WaitForListing(dialog));
        const QModelIndex two = view->model()->index(Shown(dialog).indexOf("Two.TXT"), 0);
        DoubleClick(view, two);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.ChosenPath(), root.filePath(QStringLiteral("Two.TXT")));
    }

    // A directory that cannot be read lists nothing, and a name can still be given.
    void unreadableDirectory() {
        QTemporaryDir root;
        // A path that does not exist stands for a directory that cannot be read.
        const QString missing = root.filePath(QStringLiteral("gone"));
        SaveDialog dialog(missing, kTextFiles, QString());
        dialog.show();
        QVERIFY(WaitForListing(dialog));
        QCOMPARE(Shown(dialog), QStringList{});
        QTest::keyClicks(NameField(dialog), QStringLiteral("a.txt"));
        QTest::keyClick(NameField(dialog), Qt::Key_Return);
        // The name is still joined to the unreadable directory.
        QCOMPARE(dialog.ChosenPath(), missing + QStringLiteral("/a.txt"));
    }

    void stoppedReadingGivesNothing() {
        QTemporaryDir root;
        MakeFixture(root.path());
        std::atomic<bool> stop{false};
        // With "*", the seven entries are the three directories, the link and the four files that
        // are not hidden. The two hidden entries are still left out.
        QCOMPARE(ReadSaveDialogEntries(root.path(), {"*"}, stop).size(), std::size_t(7));
        stop = true;
        // A stop already requested before the call yields an empty result.
        QVERIFY(ReadSaveDialogEntries(root.path(), {"*"}, stop).empty());
    }

    // The window's common dialog shows this dialog and keeps what it returns.
    void commonDialogShowsIt() {
        QTemporaryDir root;
        CommonDialog common;
        common.InitDir = root.path();
        common.Filter = QStringLiteral("Text files (*.txt)|*.txt");
        // Runs inside ShowSave's modal loop, where the save dialog is the active modal widget.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<SaveDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::keyClicks(NameField(*dialog), QStringLiteral("saved.txt"));
            QTest::keyClick(NameField(*dialog), Qt::Key_Return);
        });
        common.ShowSave();
        // FileName holds the chosen name as a full path in the start directory.
        QCOMPARE(common.FileName, root.filePath(QStringLiteral("saved.txt")));

        // Escape cancels the dialog.
        QTimer::singleShot(
            0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
        int number = 0;
        try {
            common.ShowSave();
        } catch (const platform::Failure& failure) {
            number = failure.Number;
        }
        QCOMPARE(number, platform::failure::CancelError);
        // A cancelled dialog leaves the name from the previous save in place.
        QCOMPARE(common.FileName, root.filePath(QStringLiteral("saved.txt")));
    }
};

// QTEST_MAIN gives the test a QApplication, as the dialogs' widgets need one.
QTEST_MAIN(TestSaveDialog)
#include "tst_savedialog.moc"
