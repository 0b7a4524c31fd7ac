#include "platform/webbrowser.h"

#include "platform/launcher.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace quillon::platform {
namespace {

enum class BrowserFamily { Other, Chromium, Firefox };

BrowserFamily FamilyOfName(const QString& fileName) {
    static const char* const kChromium[] = {"chromium", "google-chrome",  "chrome",
                                            "brave",    "microsoft-edge", "vivaldi"};
    for (const char* prefix : kChromium) {
        if (fileName.startsWith(QLatin1String(prefix))) {
            return BrowserFamily::Chromium;
        }
    }
    if (fileName.startsWith(QLatin1String("firefox"))) {
        return BrowserFamily::Firefox;
    }
    return BrowserFamily::Other;
}

// Looks through links as well, so that a generic name such as x-www-browser that points at a
// known browser still gets its geometry.
BrowserFamily FamilyOf(const QString& program) {
    const QFileInfo info(program);
    BrowserFamily family = FamilyOfName(info.fileName());
    if (family == BrowserFamily::Other) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty()) {
            family = FamilyOfName(QFileInfo(target).fileName());
        }
    }
    return family;
}

} // namespace

std::unique_ptr<WebBrowser> WebBrowser::Create() {
    QStringList candidates;
    for (const QString& entry : qEnvironmentVariable("BROWSER").split(QLatin1Char(':'))) {
        if (!entry.trimmed().isEmpty()) {
            candidates << entry.trimmed();
        }
    }
    if (candidates.isEmpty()) {
        candidates << QStringLiteral("xdg-open");
    }
    for (const QString& candidate : candidates) {
        const QString program = QStandardPaths::findExecutable(candidate);
        if (!program.isEmpty()) {
            return std::unique_ptr<WebBrowser>(new WebBrowser(program));
        }
    }
    return nullptr;
}

WebBrowser::~WebBrowser() {
    if (m_visible && !m_url.isEmpty()) {
        CurrentLauncher().Start({m_program, Arguments(), {}});
    }
}

QStringList WebBrowser::Arguments() const {
    QStringList arguments;
    switch (FamilyOf(m_program)) {
    case BrowserFamily::Chromium:
        // Without --new-window a running browser would only add a tab to a window of its own.
        arguments << QStringLiteral("--new-window");
        if (m_left && m_top) {
            arguments << QStringLiteral("--window-position=%1,%2").arg(*m_left).arg(*m_top);
        }
        if (m_width && m_height) {
            arguments << QStringLiteral("--window-size=%1,%2").arg(*m_width).arg(*m_height);
        }
        break;
    case BrowserFamily::Firefox:
        // Firefox takes a size but no position on its command line.
        if (m_width) {
            arguments << QStringLiteral("--width") << QString::number(*m_width);
        }
        if (m_height) {
            arguments << QStringLiteral("--height") << QString::number(*m_height);
        }
        arguments << QStringLiteral("--new-window");
        break;
    case BrowserFamily::Other:
        break;
    }
    arguments << m_url;
    return arguments;
}

} // namespace quillon::platform
