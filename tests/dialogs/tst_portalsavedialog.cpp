// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/commondialog.h"
#include "dialogs/portalsavedialog_p.h"
#include "dialogs/savedialog_p.h"
#include "platform/failure.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>
#include <QtTest>
#include <QtWidgets>

using namespace quillon::dialogs;
namespace platform = quillon::platform;

namespace {

// The portal's well-known bus name: the fake owns it to be found, and gives it up to vanish.
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");

// A filter list as it went over the bus, a(sa(us)): "description=kind:pattern,...".
QStringList FiltersOnTheBus(const QDBusArgument& argument, bool single) {
    // Reads one filter structure when single is set (as current_filter is sent) or else an array
    // of them (as filters is sent). Each filter is flattened to "name=kind:pattern,...", so a
    // filter "Text" with one rule of kind 0 for "*.txt" becomes "Text=0:*.txt" and can be compared
    // as a plain string.
    QStringList filters;
    const auto readFilter = [&] {
        QString name;
        QStringList rules;
        argument.beginStructure();
        argument >> name;
        argument.beginArray();
        while (!argument.atEnd()) {
            // Starts away from 0, so a kind that is not read cannot pass for the expected 0.
            uint kind = 99;
            QString pattern;
            argument.beginStructure();
            argument >> kind >> pattern;
            argument.endStructure();
            rules << QString::number(kind) + u':' + pattern;
        }
        argument.endArray();
        argument.endStructure();
        filters << name + u'=' + rules.join(u',');
    };
    if (single) {
        readFilter();
        return filters;
    }
    argument.beginArray();
    while (!argument.atEnd()) {
        readFilter();
    }
    argument.endArray();
    return filters;
}

// What the desktop would run: a file chooser that records what it is asked and answers as told,
// on a connection of its own.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
    Q_PROPERTY(uint version READ version)

public:
    // Choose answers with response 0 and the uri; Cancel answers with 1; Vanish sends no answer
    // and drops the bus name instead.
    enum class Answer { Choose, Cancel, Vanish };

    // The portal's own connection, so its name and its signal come from a different client than
    // the command's default session connection.
    explicit FakePortal(QDBusConnection bus) : m_bus(std::move(bus)) {}
    // Exported as the interface's version property through ExportAllProperties.
    uint version() const { return 3; }

    // The test sets these before the command calls and reads the recorded ones only after the
    // portal thread has stopped.
    Answer answer = Answer::Choose;
    QString uri;
    QString title;
    QVariantMap options;
    QStringList filters;
    QStringList currentFilter;

public slots:
    // The trailing QDBusMessage gives the caller's unique name. The request path follows the
    // portal convention: that name without its leading ':', with '.' replaced by '_', then the
    // handle_token. So a caller ":1.42" with token "t" gets ".../request/1_42/t".
    QDBusObjectPath SaveFile(const QString& parentWindow, const QString& dialogTitle,
                             const QVariantMap& dialogOptions, const QDBusMessage& message) {
        Q_UNUSED(parentWindow);
        title = dialogTitle;
        options = dialogOptions;
        filters = FiltersOnTheBus(options.value("filters").value<QDBusArgument>(), false);
        currentFilter =
            FiltersOnTheBus(options.value("current_filter").value<QDBusArgument>(), true);
        const QString path = "/org/freedesktop/portal/desktop/request/" +
                             message.service().mid(1).replace(u'.', u'_') + u'/' +
                             options.value("handle_token").toString();
        // The answer is deferred to the next turn of the portal thread's event loop, so the reply
        // carrying the request path goes out before the Response signal does.
        QTimer::singleShot(0, this, [this, path] {
            if (answer == Answer::Vanish) {
                m_bus.unregisterService(kService);
                return;
            }
            QDBusMessage response = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            // In the portal's Request.Response, 0 means success and 1 means cancelled by the user.
            // The uris entry goes along in both cases.
            response << uint(answer == Answer::Choose ? 0 : 1)
                     << QVariantMap{{QStringLiteral("uris"), QStringList{uri}}};
            m_bus.send(response);
        });
        return QDBusObjectPath(path);
    }

private:
    // A copy of the connection named "portal", used both to send the Response signal and to drop
    // the service name.
    QDBusConnection m_bus;
};

} // namespace

class TestPortalSaveDialog : public QObject {
    Q_OBJECT

    bool BusThere() { return QDBusConnection::sessionBus().isConnected(); }

    // Shows the save dialog through the window's common dialog; the failure number it threw.
    int ShowSave(CommonDialog& dialog) {
        // 0 when the dialog returned without throwing.
        try {
            dialog.ShowSave();
        } catch (const platform::Failure& failure) {
            return failure.Number;
        }
        return 0;
    }

private slots:
    // Without a portal on the bus, the save command gets our own dialog.
    void withoutPortalOurs() {
        // The session bus is the private one that main starts. If dbus-daemon could not start, the
        // address stays unset and no connection exists.
        if (!BusThere()) {
            QSKIP("no bus of the test's own: dbus-daemon is missing");
        }
        // On the private bus nothing owns the portal name until a test registers it.
        QVERIFY(!PortalFileChooserAvailable());
        CommonDialog dialog;
        dialog.InitDir = QDir::tempPath();
        dialog.Filter = QStringLiteral("Textfiles (*.txt)|*.txt");
        bool ours = false;
        // Runs once ShowSave's modal loop is up; closing our dialog counts as a cancel.
        QTimer::singleShot(0, [&ours] {
            ours = qobject_cast<SaveDialog*>(QApplication::activeModalWidget()) != nullptr;
            QApplication::activeModalWidget()->close();
        });
        QCOMPARE(ShowSave(dialog), platform::failure::CancelError);
        QVERIFY(ours);
    }

    // With a portal, its file chooser is asked with the start folder, the kept name and the one
    // type; its answer is the command's, and where it goes away without one, ours takes over.
    void portalAsked_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("fileName");
        // The answer is stored as an int so the column needs no metatype for the enum class.
        QTest::newRow("name chosen")
            << int(FakePortal::Answer::Choose) << 0 << "/srv/neue Liste/gr\u00f6\u00dfe";
        QTest::newRow("cancelled")
            << int(FakePortal::Answer::Cancel) << platform::failure::CancelError << "/srv/alt.txt";
        QTest::newRow("portal gone, ours cancelled")
            << int(FakePortal::Answer::Vanish) << platform::failure::CancelError << "/srv/alt.txt";
    }

    void portalAsked() {
        QFETCH(int, answer);
        QFETCH(int, number);
        QFETCH(QString, fileName);
        if (!BusThere()) {
            QSKIP("no bus of the test's own: dbus-daemon is missing");
        }
        // A second, separately named connection, so the fake portal is a different client on the
        // bus from the command.
        QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
        // On a thread of its own, as a portal is another program: the command asks it whether
        // it is there with a call that blocks.
        QThread portalThread;
        // Moved to its own thread, so incoming calls and the deferred answer are handled there
        // while the test thread blocks in the command.
        FakePortal portal(bus);
        portal.moveToThread(&portalThread);
        portalThread.start();
        // Set after the thread has started, but still before any call can reach the portal.
        portal.answer = FakePortal::Answer(answer);
        portal.uri = QStringLiteral("file:///srv/neue%20Liste/gr%C3%B6%C3%9Fe");
        // The portal's object path. ExportAllSlots makes SaveFile callable as a method of the
        // interface named in Q_CLASSINFO.
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                   QDBusConnection::ExportAllSlots |
                                       QDBusConnection::ExportAllProperties));
        QVERIFY(bus.registerService(kService));
        // Checked only after registration, so availability reflects the fake portal.
        QVERIFY(PortalFileChooserAvailable());

        CommonDialog dialog;
        dialog.InitDir = QStringLiteral("/srv/listen");
        dialog.Filter = QStringLiteral("Textdateien (*.txt)|*.txt");
        dialog.FileName = QStringLiteral("/srv/alt.txt");
        bool ours = false;
        // Polls every 10 ms for our own dialog. It appears only in the vanish row, once the
        // command has noticed the portal is gone, and that moment is not known in advance.
        QTimer closeOurs;
        connect(&closeOurs, &QTimer::timeout, this, [&ours] {
            if (auto* own = qobject_cast<SaveDialog*>(QApplication::activeModalWidget())) {
                ours = true;
                own->close();
            }
        });
        closeOurs.start(10);
        // ShowSave blocks until the portal answers, or until the portal vanishes and our dialog is
        // closed by the timer.
        QCOMPARE(ShowSave(dialog), number);
        closeOurs.stop();
        // The thread is stopped and joined before the portal's recorded fields are read and before
        // the portal goes out of scope.
        portalThread.quit();
        QVERIFY(portalThread.wait());
        // Name, object and connection are all torn down so the next row can register them afresh.
        bus.unregisterService(kService);
        bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));

        QCOMPARE(dialog.FileName, fileName);
        QCOMPARE(ours, FakePortal::Answer(answer) == FakePortal::Answer::Vanish);
        QCOMPARE(portal.title, QStringLiteral("Save As"));
        // current_folder goes as a byte string ending in a NUL, so 12 bytes for the 11-character
        // path.
        QCOMPARE(portal.options.value("current_folder").toByteArray(),
                 QByteArray("/srv/listen\0", 12));
        // Only the base name of the kept path goes as current_name; the folder goes separately as
        // current_folder.
        QCOMPARE(portal.options.value("current_name").toString(), QStringLiteral("alt.txt"));
        QCOMPARE(portal.options.value("modal").toBool(), true);
        // The single type becomes one filter with one glob rule, kind 0, and the same filter is
        // sent as the current one.
        QCOMPARE(portal.filters, QStringList{"Textdateien (*.txt)=0:*.txt"});
        QCOMPARE(portal.currentFilter, QStringList{"Textdateien (*.txt)=0:*.txt"});
    }
};

// A bus of the test's own, on which no service can be started: no desktop's portal answers
// there but the test's. The minimal platform, since off screen the command never asks one.
int main(int argc, char* argv[]) {
    // Holds the configuration and the bus socket; the folder is removed when main returns.
    QTemporaryDir busFolder;
    QFile config(busFolder.filePath(QStringLiteral("bus.conf")));
    if (config.open(QIODevice::WriteOnly)) {
        // A session bus listening in the temporary folder, with a default policy that lets any
        // client send anywhere and own any name, so the fake can own the portal name. No service
        // directory is given.
        config.write("<busconfig><type>session</type><listen>unix:tmpdir=" +
                     QFile::encodeName(busFolder.path()) +
                     "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                     "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                     "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        config.close();
    }
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                  QStringLiteral("--config-file=") + config.fileName()});
    // Cleared first, so that if the daemon fails to start, no test reaches the desktop's own bus;
    // the bus tests skip instead.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (daemon.waitForStarted() && daemon.waitForReadyRead(5000)) {
        // --print-address writes the bus address as the daemon's first line of output.
        qputenv("DBUS_SESSION_BUS_ADDRESS", daemon.readLine().trimmed());
    }
    // Lets widgets and windows be created without a display.
    qputenv("QT_QPA_PLATFORM", "minimal");
    int result = 0;
    {
        // Scoped so the application, and with it every bus connection, is gone before the daemon
        // is killed.
        QApplication app(argc, argv);
        TestPortalSaveDialog test;
        result = QTest::qExec(&test, argc, argv);
    }
    // The daemon runs with --nofork and is stopped here once all tests have run.
    daemon.kill();
    daemon.waitForFinished();
    return result;
}

#include "tst_portalsavedialog.moc"
