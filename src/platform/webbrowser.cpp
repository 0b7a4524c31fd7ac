// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/webbrowser.h"

#include "platform/launcher.h"

#include <QFileInfo>
#include <QRegularExpression>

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

// Whether a BROWSER entry is a command line with "%s" for the address ("%%" is a "%").
bool HasAddressPlaceholder(const QString& entry) {
    for (qsizetype i = 0; i + 1 < entry.size(); ++i) {
        if (entry[i] == u'%') {
            if (entry[i + 1] == u's') {
                return true;
            }
            ++i; // "%%" and any other pair
        }
    }
    return false;
}

// A word of a BROWSER command line with the address put in for "%s" and "%" for "%%"; any other
// "%" stays as it is.
QString Substituted(const QString& word, const QString& url) {
    QString result;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i] == u'%' && i + 1 < word.size() && word[i + 1] == u's') {
            result += url;
            ++i;
        } else if (word[i] == u'%' && i + 1 < word.size() && word[i + 1] == u'%') {
            result += u'%';
            ++i;
        } else {
            result += word[i];
        }
    }
    return result;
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
        if (HasAddressPlaceholder(candidate)) {
            // A command line: the program, then its arguments, split at blanks.
            QStringList words =
                candidate.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            const QString program = FindProgram(words.takeFirst());
            if (!program.isEmpty()) {
                return std::unique_ptr<WebBrowser>(new WebBrowser(program, std::move(words)));
            }
            continue;
        }
        // Without "%s" the entry is the program alone, blanks in its path included.
        const QString program = FindProgram(candidate);
        if (!program.isEmpty()) {
            return std::unique_ptr<WebBrowser>(new WebBrowser(program, std::nullopt));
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
    if (m_commandLine) {
        // The user's own command line; the browser's family adds nothing to it.
        for (const QString& word : *m_commandLine) {
            arguments << Substituted(word, m_url);
        }
        return arguments;
    }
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
