// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/portalsavedialog_p.h"

#include <QCoreApplication>
#include <QDBusAbstractInterface>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace quillon::dialogs {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kObject = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kFileChooser = QStringLiteral("org.freedesktop.portal.FileChooser");
// How long the portal may take to answer that it is there, started on demand included.
constexpr int kAskTimeoutMs = 3000;

// One file type as the portal takes it: its description and its glob patterns (kind 0).
struct PortalFilterRule {
    uint kind = 0;
    QString pattern;
};
struct PortalFilter {
    QString name;
    QList<PortalFilterRule> rules;
};

} // namespace
} // namespace quillon::dialogs

Q_DECLARE_METATYPE(quillon::dialogs::PortalFilterRule)
Q_DECLARE_METATYPE(quillon::dialogs::PortalFilter)

namespace quillon::dialogs {
namespace {

QDBusArgument& operator<<(QDBusArgument& argument, const PortalFilterRule& rule) {
    argument.beginStructure();
    argument << rule.kind << rule.pattern;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalFilterRule& rule) {
    argument.beginStructure();
    argument >> rule.kind >> rule.pattern;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const PortalFilter& filter) {
    argument.beginStructure();
    argument << filter.name << filter.rules;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalFilter& filter) {
    argument.beginStructure();
    argument >> filter.name >> filter.rules;
    argument.endStructure();
    return argument;
}

// The request object that answers one call: the portal ends it with its Response signal,
// which Qt relays to the signal of the same name here.
class PortalRequest : public QDBusAbstractInterface {
    Q_OBJECT

public:
    PortalRequest(const QString& path, QObject* parent)
        : QDBusAbstractInterface(kService, path, "org.freedesktop.portal.Request",
                                 QDBusConnection::sessionBus(), parent) {}

signals:
    void Response(uint response, const QVariantMap& results);
};

// The path the portal gives the request of a call with this token, known before the call so
// that no answer can come before anyone listens for it.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    return kObject + QStringLiteral("/request/") + sender + u'/' + token;
}

// Where the portal's dialog belongs, so the desktop keeps it above the window; on Wayland
// that needs a handle Qt does not give out, and the dialog is then only modal.
QString ParentWindow(const QWidget* parent) {
    if (parent == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return {};
    }
    return QStringLiteral("x11:") + QString::number(parent->window()->winId(), 16);
}

QVariantMap SaveOptions(const SaveDialogSetup& setup, const QString& token) {
    QList<PortalFilter> filters;
    for (const QString& nameFilter : setup.NameFilters) {
        PortalFilter filter{nameFilter, {}};
        for (const QString& pattern : PatternsOfNameFilter(nameFilter)) {
            filter.rules.push_back({0, pattern});
        }
        filters.push_back(filter);
    }
    QVariantMap options{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("modal"), true},
                        {QStringLiteral("filters"), QVariant::fromValue(filters)}};
    if (!filters.isEmpty()) {
        options.insert(QStringLiteral("current_filter"), QVariant::fromValue(filters.first()));
    }
    if (!setup.Directory.isEmpty()) {
        // The folder as the file system has it, with the closing NUL the portal expects.
        options.insert(QStringLiteral("current_folder"), QFile::encodeName(setup.Directory) + '\0');
    }
    if (!setup.FileName.isEmpty()) {
        options.insert(QStringLiteral("current_name"), QFileInfo(setup.FileName).fileName());
    }
    return options;
}

PortalAnswer ReadResponse(uint response, const QVariantMap& results) {
    if (response != 0) {
        // 1: cancelled; 2: ended some other way, as by closing the window.
        return {PortalAnswer::Kind::Cancelled, {}};
    }
    const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
    const QUrl chosen(uris.value(0));
    if (!chosen.isLocalFile()) {
        return {PortalAnswer::Kind::Failed, {}};
    }
    return {PortalAnswer::Kind::Chosen, QFile::decodeName(QByteArray::fromPercentEncoding(
                                            chosen.path(QUrl::FullyEncoded).toLatin1()))};
}

} // namespace

bool PortalFileChooserAvailable() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kObject, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << kFileChooser << QStringLiteral("version");
    return bus.call(get, QDBus::Block, kAskTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

PortalAnswer AskPortalToSave(const SaveDialogSetup& setup, QWidget* parent) {
    qDBusRegisterMetaType<PortalFilterRule>();
    qDBusRegisterMetaType<QList<PortalFilterRule>>();
    qDBusRegisterMetaType<PortalFilter>();
    qDBusRegisterMetaType<QList<PortalFilter>>();
    static int calls = 0;
    const QString token = QStringLiteral("quillon%1").arg(++calls);
    QDBusConnection bus = QDBusConnection::sessionBus();

    // Stands in for the portal's window in this program: invisible, but modal like any dialog.
    QDialog waiting(parent);
    waiting.setAttribute(Qt::WA_DontShowOnScreen);
    PortalAnswer answer;
    std::unique_ptr<PortalRequest> request;
    const auto listen = [&](const QString& path) {
        request = std::make_unique<PortalRequest>(path, nullptr);
        QObject::connect(request.get(), &PortalRequest::Response, &waiting,
                         [&](uint response, const QVariantMap& results) {
                             answer = ReadResponse(response, results);
                             waiting.done(QDialog::Accepted);
                         });
    };
    listen(RequestPath(bus, token));

    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kObject, kFileChooser, QStringLiteral("SaveFile"));
    call << ParentWindow(parent) << QCoreApplication::translate("QFileDialog", "Save As")
         << SaveOptions(setup, token);
    QDBusPendingCallWatcher watcher(bus.asyncCall(call));
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &waiting,
                     [&](QDBusPendingCallWatcher* finished) {
                         const QDBusPendingReply<QDBusObjectPath> reply = *finished;
                         if (reply.isError()) {
                             waiting.done(QDialog::Rejected);
                         } else if (reply.value().path() != request->path()) {
                             // An old portal that makes its own request path.
                             listen(reply.value().path());
                         }
                     });
    // A portal that goes away never answers.
    QDBusServiceWatcher gone(kService, bus, QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&gone, &QDBusServiceWatcher::serviceUnregistered, &waiting,
                     [&waiting] { waiting.done(QDialog::Rejected); });
    waiting.exec();
    return answer;
}

} // namespace quillon::dialogs

#include "portalsavedialog.moc"
