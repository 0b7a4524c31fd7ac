// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on file systems that answer slowly or not at all, mounted with slowfs (the slow
// file system of the benchmarks); skipped where FUSE cannot be mounted.
#include "app/form1.h"
#include "browser/checklistbox.h"
#include "shared/interfacetexts.h"
#include "support/eventturns.h"
#include "support/form1access.h"
#include "support/slowfsmount.h"
#include "support/tree.h"

#include <QtTest>
#include <QtWidgets>

using namespace quillon;
using quillon::testing::CurrentDirectoryGuard;
using quillon::testing::Entries;
using quillon::testing::OnEveryTurn;
using quillon::testing::SlowFsMount;
using quillon::testing::Tree;

namespace {

QStringList Lines(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

} // namespace

class TestSlowStorage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetInterfaceLanguage(Language::English); }

    // A look-up that never returns holds the list's reader alone: the window comes up, gives
    // its turns, shows the way back at once, refreshes, leaves the folder and closes.
    void windowAnswersWhileALookupHangs() {
        Tree tree;
        QVERIFY(tree.Dir("share/sub") && tree.File("share/a") && tree.File("share/stuck") &&
                tree.File("share/z"));
        SlowFsMount mount(QStringLiteral(QUILLON_SLOWFS), tree / "share", 0, true, {},
                          {QStringLiteral("--hang=stuck")});
        if (!mount.IsMounted()) {
            QSKIP(qPrintable(QStringLiteral("no slow file system: ") + mount.Error()));
        }
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(mount.Path()));
        int turns = 0;
        OnEveryTurn counter([&] {
            ++turns;
            return false;
        });
        {
            Form1 form;
            const testing::Form1Access ui(form);
            form.Load();
            QVERIFY(QTest::qWaitFor([&] { return mount.Counts().value("hang") > 0; }, 10000));
            const int turnsWhileHeldUp = turns;
            QTest::qWait(50);
            QVERIFY(turns > turnsWhileHeldUp);
            QVERIFY(!form.FileListFilled());
            QCOMPARE(ui.List1->List(0), QStringLiteral("..."));
            QCOMPARE(form.windowTitle(), "Quillon 1.55 - " + mount.Path());

            QTest::mouseClick(ui.Command2, Qt::LeftButton);
            QTRY_COMPARE(ui.List1->List(0), QStringLiteral("..."));
            ui.List1->SetListIndex(0);
            QTest::keyClick(ui.List1, Qt::Key_Return);
            const QString outside = QFileInfo(mount.Path()).absolutePath();
            QCOMPARE(QDir::currentPath(), outside);
            QVERIFY(ui.WaitForFileList());
            QVERIFY(Entries(*ui.List1).contains('.' + QFileInfo(mount.Path()).fileName()));
            QCOMPARE(form.windowTitle(), "Quillon 1.55 - " + outside);

            // Closing and going do not wait for the reader held up.
            ui.Command1->click();
            QVERIFY(!form.isVisible());
        }
    }

    // On a share that answers one request at a time, lines reach the pane as each entry is
    // examined, in order; the name-only box ticked during the run applies from the next line
    // on, and ESC keeps what was listed, with at most the file in hand after it.
    void oneRequestAtATime() {
        Tree tree;
        for (int i = 0; i < 5; ++i) {
            QVERIFY(tree.Dir(QStringLiteral("d%1").arg(i)));
        }
        for (int i = 0; i < 200; ++i) {
            QVERIFY(tree.File(QStringLiteral("f%1").arg(i, 3, 10, QLatin1Char('0'))));
        }
        SlowFsMount mount(QStringLiteral(QUILLON_SLOWFS), tree.Path(), 30000, false, {},
                          {QStringLiteral("--serial")});
        if (!mount.IsMounted()) {
            QSKIP(qPrintable(QStringLiteral("no slow file system: ") + mount.Error()));
        }
        CurrentDirectoryGuard guard;
        QVERIFY(QDir::setCurrent(mount.Path()));
        Form1 form;
        const testing::Form1Access ui(form);
        form.show();
        ui.RefreshFileList();
        ui.chkFileLength->setChecked(true);

        QElapsedTimer clock;
        QString atOneSecond;
        QString statusAtOneSecond;
        qsizetype linesAtTick = -1;
        QString atEscape;
        OnEveryTurn probe([&] {
            if (!clock.isValid()) {
                return false;
            }
            const QString text = ui.txtVerzeichnisse->Text();
            if (atOneSecond.isNull() && clock.elapsed() >= 1000) {
                atOneSecond = text;
                statusAtOneSecond = ui.lblStatus->text();
            }
            if (linesAtTick < 0 && clock.elapsed() >= 1500) {
                ui.chkFilesOnly->setChecked(true);
                linesAtTick = Lines(text).size();
            }
            if (clock.elapsed() >= 2000) {
                atEscape = text;
                QTest::keyClick(&form, Qt::Key_Escape);
                return true;
            }
            return false;
        });
        clock.start();
        ui.cmdCopy->click();

        const QStringList lines = Lines(ui.txtVerzeichnisse->Text());
        const QStringList early = Lines(atOneSecond);
        QVERIFY2(early.size() > 5, qPrintable(QString::number(early.size())));
        const QString lastEarly = early.last();
        QVERIFY(statusAtOneSecond.startsWith("Processing: f"));
        QVERIFY(lastEarly.startsWith(mount.Path() + '/' + statusAtOneSecond.mid(12) + '\t'));
        const QStringList escaped = Lines(atEscape);
        QVERIFY(lines.size() - escaped.size() <= 1 && lines.size() >= escaped.size());
        QCOMPARE(lines.mid(0, escaped.size()), escaped);
        QVERIFY(lines.size() < 205);
        QVERIFY(linesAtTick > 5 && linesAtTick < escaped.size());
        for (int i = 0; i < lines.size(); ++i) {
            if (i < 5) {
                QCOMPARE(lines[i], QStringLiteral("d%1").arg(i));
                continue;
            }
            const QString name = QStringLiteral("f%1").arg(i - 5, 3, 10, QLatin1Char('0'));
            const QString shown = i < linesAtTick ? mount.Path() + '/' + name : name;
            QVERIFY2(lines[i].startsWith(shown + "\t [ Length: "), qPrintable(lines[i]));
        }
        QVERIFY(ui.cmdCopy->isEnabled());
        QVERIFY(ui.lblStatus->text().isEmpty());
    }
};

QTEST_MAIN(TestSlowStorage)
#include "tst_slowstorage.moc"
