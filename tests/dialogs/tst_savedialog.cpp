#include "dialogs/commondialog.h"
#include "platform/failure.h"
#include "dialogs/savedialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace quillon::platform;

namespace {

const QStringList kTextFiles{QStringLiteral("Text files (*.txt)")};

void Touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// A directory with what a save dialog must sort out: directories (one reached through a link),
// files of the type and of others, hidden entries and a name with a line break.
void MakeFixture(const QString& root) {
    QDir dir(root);
    QVERIFY(dir.mkdir(QStringLiteral("b-dir")));
    QVERIFY(dir.mkdir(QStringLiteral("A-dir")));
    QVERIFY(dir.mkdir(QStringLiteral(".hidden-dir")));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("A-dir")), dir.filePath("link-dir")));
    for (const char* name : {"one.txt", "Two.TXT", "three.jpg", ".hidden.txt", "new\nline.txt"}) {
        Touch(dir.filePath(QString::fromUtf8(name)));
    }
}

QStringList Shown(const SaveDialog& dialog) {
    const auto* view = dialog.findChild<QListView*>(QStringLiteral("entries"));
    QStringList shown;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        shown << view->model()->index(row, 0).data().toString();
    }
    return shown;
}

bool WaitForListing(const SaveDialog& dialog) {
    return QTest::qWaitFor([&] { return dialog.Listed(); }, 5000);
}

QLineEdit* NameField(const SaveDialog& dialog) {
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileName"));
}

} // namespace

class TestSaveDialog : public QObject {
    Q_OBJECT

private slots:
    void listsDirectoriesThenFilesOfTheType() {
        QTemporaryDir root;
        MakeFixture(root.path());
        SaveDialog dialog(root.path(), kTextFiles, QString());
        QVERIFY(WaitForListing(dialog));
        QCOMPARE(Shown(dialog),
                 (QStringList{"A-dir", "b-dir", "link-dir", "new?line.txt", "one.txt", "Two.TXT"}));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lookIn"))->text(), root.path());
        QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("fileType"))->currentText(),
                 kTextFiles.first());
    }

    // What the name field holds when Enter is pressed: a file is chosen, a directory opened.
    void typedName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");    // relative to the fixture; empty: not accepted
        QTest::addColumn<QString>("directory"); // where the dialog is afterwards
        QTest::newRow("new name") << "list"
                                  << "list"
                                  << "";
        QTest::newRow("existing file") << "one.txt"
                                       << "one.txt"
                                       << "";
        QTest::newRow("into a sub-directory") << "A-dir/inner.txt"
                                              << "A-dir/inner.txt"
                                              << "";
        QTest::newRow("directory opens") << "b-dir"
                                         << ""
                                         << "b-dir";
        QTest::newRow("parent opens") << ".."
                                      << ""
                                      << "..";
        QTest::newRow("blanks are a name") << " x "
                                           << " x "
                                           << "";
    }

    void typedName() {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(QString, directory);
        QTemporaryDir parent;
        const QString root = parent.filePath(QStringLiteral("root"));
        QVERIFY(QDir().mkdir(root));
        MakeFixture(root);
        SaveDialog dialog(root, kTextFiles, QString());
        dialog.show();
        QTest::keyClicks(NameField(dialog), typed);
        QTest::keyClick(NameField(dialog), Qt::Key_Return);
        if (chosen.isEmpty()) {
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.Directory(), QDir::cleanPath(root + u'/' + directory));
            QCOMPARE(NameField(dialog)->text(), QString());
            QVERIFY(WaitForListing(dialog));
        } else {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.ChosenPath(), root + u'/' + chosen);
        }
    }

    void emptyNameCannotBeSaved() {
        QTemporaryDir root;
        SaveDialog dialog(root.path(), kTextFiles, QString());
        dialog.show();
        auto* save = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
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
        const QString kept = (sameDirectory ? root.path() : elsewhere.path()) + "/old.txt";
        SaveDialog dialog(root.path(), kTextFiles, kept);
        dialog.show();
        QCOMPARE(NameField(dialog)->text(), sameDirectory ? QStringLiteral("old.txt") : kept);
        QCOMPARE(NameField(dialog)->selectedText(), NameField(dialog)->text());
        QTest::keyClick(NameField(dialog), Qt::Key_Return);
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
        QCOMPARE(Shown(dialog), QStringList{"inside.txt"});
        dialog.findChild<QToolButton*>(QStringLiteral("toParent"))->click();
        QCOMPARE(dialog.Directory(), root.path());
        QVERIFY(WaitForListing(dialog));

        // Activating a file chooses it.
        emit view->activated(view->model()->index(Shown(dialog).indexOf("Two.TXT"), 0));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.ChosenPath(), root.filePath(QStringLiteral("Two.TXT")));
    }

    // A directory that cannot be read lists nothing, and a name can still be given.
    void unreadableDirectory() {
        QTemporaryDir root;
        const QString missing = root.filePath(QStringLiteral("gone"));
        SaveDialog dialog(missing, kTextFiles, QString());
        dialog.show();
        QVERIFY(WaitForListing(dialog));
        QCOMPARE(Shown(dialog), QStringList{});
        QTest::keyClicks(NameField(dialog), QStringLiteral("a.txt"));
        QTest::keyClick(NameField(dialog), Qt::Key_Return);
        QCOMPARE(dialog.ChosenPath(), missing + QStringLiteral("/a.txt"));
    }

    void stoppedReadingGivesNothing() {
        QTemporaryDir root;
        MakeFixture(root.path());
        std::atomic<bool> stop{false};
        QCOMPARE(ReadSaveDialogEntries(root.path(), {"*"}, stop).size(), std::size_t(7));
        stop = true;
        QVERIFY(ReadSaveDialogEntries(root.path(), {"*"}, stop).empty());
    }

    // The window's common dialog shows this dialog and keeps what it returns.
    void commonDialogShowsIt() {
        QTemporaryDir root;
        CommonDialog common;
        common.InitDir = root.path();
        common.Filter = QStringLiteral("Text files (*.txt)|*.txt");
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<SaveDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::keyClicks(NameField(*dialog), QStringLiteral("saved.txt"));
            QTest::keyClick(NameField(*dialog), Qt::Key_Return);
        });
        common.ShowSave();
        QCOMPARE(common.FileName, root.filePath(QStringLiteral("saved.txt")));

        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        int number = 0;
        try {
            common.ShowSave();
        } catch (const Failure& failure) {
            number = failure.Number;
        }
        QCOMPARE(number, failure::CancelError);
        QCOMPARE(common.FileName, root.filePath(QStringLiteral("saved.txt")));
    }
};

QTEST_MAIN(TestSaveDialog)
#include "tst_savedialog.moc"
