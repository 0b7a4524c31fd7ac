// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/form1.h"
#include "browser/checklistbox.h"
#include "pane/richtextpane.h"
#include "support/eventturns.h"
#include "support/form1access.h"
#include "support/treewithwindow.h"

#include <QtTest>
#include <QtWidgets>

#include <functional>

using namespace quillon;
using quillon::testing::OnEveryTurn;

namespace {

// This is the order expected both when a run disables the locked controls and when it enables them
// again. The names are object names of the controls returned by LockedControls.
const char* const kLockOrder[] = {
    "cmdCopy",    "Check1(1)", "Check1(2)",      "chkErstellt",      "chkFileLength",
    "chkMarkDir", "chkPath",   "chkWrite",       "chkZugriff",       "Text1",
    "Command2",   "cmdClear",  "cmdToClipboard", "cmdSave",          "cmdPrint",
    "cmdAbout",   "Drive1",    "List1",          "txtVerzeichnisse", "Command1",
};

// Records the order in which controls change their enabled state.
class EnabledChanges : public QObject {
public:
    // The filter must be installed after the window exists and before the run starts, or early
    // changes go unrecorded.
    explicit EnabledChanges(const testing::Form1Access& ui) {
        for (QWidget* control : ui.LockedControls()) {
            control->installEventFilter(this);
        }
    }
    QStringList disabled;
    QStringList enabled;

protected:
    // Returning false lets the event still reach the control. Each change is filed under enabled
    // or disabled by the state the widget has once it is reported.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            auto* widget = static_cast<QWidget*>(watched);
            (widget->isEnabled() ? enabled : disabled) << widget->objectName();
        }
        return false;
    }
};

// With locked true, this holds when every control is disabled; with false, when every one is
// enabled. It stops at the first control whose isEnabled equals locked. An empty list counts as
// true.
bool AllLocked(const testing::Form1Access& ui, bool locked) {
    for (QWidget* control : ui.LockedControls()) {
        if (control->isEnabled() == locked) {
            return false;
        }
    }
    return true;
}

// A directory with a few sub-directories and files, for the window to open in.
class Fixture : public testing::TreeWithWindow {
public:
    // Three directories and three files, six entries in all; listMenuAndKeys relies on d1 being
    // the first sub-directory in the list.
    Fixture() {
        for (const char* name : {"d1", "d2", "d3"}) {
            Dir(QLatin1String(name));
        }
        for (const char* name : {"f1.txt", "f2", "f3"}) {
            File(QLatin1String(name));
        }
    }
};

// Whatever pop-up menu is open gets closed (and noted) from a timer, so a menu opened where it
// must not be cannot hang the test.
class MenuWatch : public QObject {
public:
    // Every 20 ms the active pop-up menu, if any, is counted and closed, so a menu's own event
    // loop cannot block the test.
    MenuWatch() {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                ++opened;
                popup->close();
            }
        });
        m_timer.start();
    }
    int opened = 0;

private:
    QTimer m_timer;
};

} // namespace

class TestControlLock : public QObject {
    Q_OBJECT

private slots:
    void lockOrderDuringTheRun() {
        Fixture fixture;
        QVERIFY(fixture.OpenWindow());
        Form1& form = fixture.Form();
        const testing::Form1Access& ui = fixture.Ui();
        form.Load();
        EnabledChanges changes(ui);
        bool lockedEveryTurn = true;
        // On each turn, the probe checks that all locked controls are disabled, that the window
        // reports busy, and that chkFilesOnly stays enabled. The flag stays false once any check
        // has failed.
        OnEveryTurn probe([&] {
            lockedEveryTurn =
                lockedEveryTurn && AllLocked(ui, true) && ui.Busy() && ui.chkFilesOnly->isEnabled();
            return false;
        });
        // The run has finished when click returns, which is why the lock is checked as released
        // right after.
        ui.cmdCopy->click();
        QVERIFY(lockedEveryTurn);
        QVERIFY(AllLocked(ui, false));
        QVERIFY(!ui.Busy());
        QStringList order;
        for (const char* name : kLockOrder) {
            order << QString::fromLatin1(name);
        }
        QCOMPARE(changes.disabled, order);
        QCOMPARE(changes.enabled, order);
    }

    // The lock takes the focus from the button that started the run; the focus comes back to it
    // when the lock ends, so one more run is one more key.
    void focusComesBackAfterTheRun() {
        Fixture fixture;
        QVERIFY(fixture.OpenWindow());
        Form1& form = fixture.Form();
        const testing::Form1Access& ui = fixture.Ui();
        form.Load();
        // The window must be shown and active before the button can take the keyboard focus.
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        ui.cmdCopy->setFocus();
        QTRY_VERIFY(ui.cmdCopy->hasFocus());
        bool focusMoved = false;
        OnEveryTurn probe([&] {
            focusMoved = focusMoved || !ui.cmdCopy->hasFocus();
            return false;
        });
        // Space triggers the button as a real key press would; the non-empty list text shows that
        // a run took place.
        QTest::keyClick(ui.cmdCopy, Qt::Key_Space);
        QVERIFY(!ui.txtVerzeichnisse->Text().isEmpty());
        QVERIFY(focusMoved);
        QVERIFY(ui.cmdCopy->hasFocus());
    }

    void closingTheWindowStopsTheRun() {
        Fixture fixture;
        QVERIFY(fixture.OpenWindow());
        Form1& form = fixture.Form();
        const testing::Form1Access& ui = fixture.Ui();
        form.Load();
        bool stayedOpen = false;
        // The probe waits until the status label shows text, meaning the run is under way. It then
        // closes the window once and notes whether it is still visible at that moment.
        OnEveryTurn probe([&] {
            if (ui.lblStatus->text().isEmpty()) {
                return false;
            }
            form.close();
            stayedOpen = form.isVisible();
            return true;
        });
        ui.cmdCopy->click();
        QVERIFY(stayedOpen);
        QVERIFY(!form.isVisible());
        // One line break in the list text, against six for an undisturbed run, shows the run
        // stopped early.
        QCOMPARE(ui.txtVerzeichnisse->Text().count(QStringLiteral("\r\n")), 1);
        QVERIFY(AllLocked(ui, false));
    }

    // What opens the list's menu or acts on an entry with the mouse or the keyboard does so
    // when the window is idle, and nothing while a run holds the lock.
    void listMenuAndKeys_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("duringRun");
        // Each of the four actions gets an idle row and a during-run row, eight rows in all.
        for (const char* action : {"right press", "menu key", "shift F10", "enter"}) {
            QTest::addRow("%s, idle", action) << action << false;
            QTest::addRow("%s, during a run", action) << action << true;
        }
    }

    void listMenuAndKeys() {
        QFETCH(QString, action);
        QFETCH(bool, duringRun);
        Fixture fixture;
        QVERIFY(fixture.OpenWindow());
        Form1& form = fixture.Form();
        const testing::Form1Access& ui = fixture.Ui();
        form.Load();
        QVERIFY(ui.WaitForFileList());
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        ui.List1->setFocus();
        // Entry 1 is the first sub-directory: Enter on it enters it.
        ui.List1->SetListIndex(1);
        // An Enter that takes effect changes the current directory to this path, which is how it
        // is detected below.
        const QString entered = fixture.Path() + QStringLiteral("/d1");
        MenuWatch menus;

        auto act = [&] {
            if (action == QLatin1String("right press")) {
                // The right button is pressed and released at the centre of row 1, the same entry
                // SetListIndex selected.
                const QPoint at = ui.List1->visualRect(ui.List1->model()->index(1, 0)).center();
                QTest::mousePress(ui.List1->viewport(), Qt::RightButton, {}, at);
                QTest::mouseRelease(ui.List1->viewport(), Qt::RightButton, {}, at);
            } else if (action == QLatin1String("menu key")) {
                QTest::keyClick(ui.List1, Qt::Key_Menu);
            } else if (action == QLatin1String("shift F10")) {
                QTest::keyClick(ui.List1, Qt::Key_F10, Qt::ShiftModifier);
            } else {
                QTest::keyClick(ui.List1, Qt::Key_Return);
            }
        };
        bool acted = false;
        OnEveryTurn probe([&] {
            // During a run, the action fires once, as soon as the status label shows the run has
            // begun.
            if (!duringRun || ui.lblStatus->text().isEmpty()) {
                return false;
            }
            act();
            acted = true;
            return true;
        });
        if (duringRun) {
            ui.cmdCopy->click();
            QVERIFY(acted);
        } else {
            act();
        }
        // Waiting 60 ms gives the 20 ms MenuWatch timer time to catch any menu that opened.
        QTest::qWait(60);

        // Menu actions should open a menu only when idle, and Enter should enter d1 only when
        // idle.
        const bool menuAction = action != QLatin1String("enter");
        const bool expectMenu = menuAction && !duringRun;
        QCOMPARE(menus.opened > 0, expectMenu);
        const bool expectEntered = !menuAction && !duringRun;
        QCOMPARE(QDir::currentPath() == entered, expectEntered);
        if (duringRun) {
            // The run listed the whole directory, undisturbed.
            QCOMPARE(ui.txtVerzeichnisse->Text().count(QStringLiteral("\r\n")), 6);
        }
        // After MenuWatch closes the menu, the focus must be back on the list.
        if (expectMenu) {
            QCOMPARE(QApplication::focusWidget(), ui.List1);
        }
    }

    // The window is shown with its design caption and an empty list before the list is built.
    void windowShownBeforeTheList() {
        Fixture fixture;
        QVERIFY(fixture.OpenWindow());
        Form1& form = fixture.Form();
        const testing::Form1Access& ui = fixture.Ui();
        bool seen = false;
        bool exposedFirst = false;
        QString captionFirst;
        // This records, at the first model reset that brings entries, whether the window was
        // already exposed and what its caption was then.
        connect(ui.List1->model(), &QAbstractItemModel::modelReset, &form, [&] {
            if (!seen && ui.List1->ListCount() > 0) {
                seen = true;
                exposedFirst = form.windowHandle() && form.windowHandle()->isExposed();
                captionFirst = form.windowTitle();
            }
        });
        form.Load();
        QVERIFY(ui.WaitForFileList());
        QVERIFY(seen);
        QVERIFY(exposedFirst);
        // The design caption shows while the list is built; after the load, the caption shows the
        // newer version and the path.
        QCOMPARE(captionFirst, QStringLiteral("Quillon 1.54"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Quillon 1.55 - ") + fixture.Path());
    }
};

QTEST_MAIN(TestControlLock)
#include "tst_controllock.moc"
