// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A made-up desktop in a temporary folder: the XDG configuration and data directories, an
// applications directory with desktop entries, and a folder of programs on PATH. For as long
// as it lives the XDG variables, XDG_CURRENT_DESKTOP and PATH point at it alone; they are put
// back when it goes.

#include "support/tree.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <utility>

namespace quillon::testing {

class XdgDesktop {
public:
    // Relative to Path(): config (XDG_CONFIG_HOME), etc (XDG_CONFIG_DIRS), home
    // (XDG_DATA_HOME), share (XDG_DATA_DIRS), bin (PATH).
    XdgDesktop() {
        for (const char* folder :
             {"config", "etc", "home/applications", "share/applications", "bin"}) {
            m_tree.Dir(QLatin1String(folder));
        }
        Set("XDG_CONFIG_HOME", m_tree / "config");
        Set("XDG_CONFIG_DIRS", m_tree / "etc");
        Set("XDG_DATA_HOME", m_tree / "home");
        Set("XDG_DATA_DIRS", m_tree / "share");
        Set("XDG_CURRENT_DESKTOP", {});
        Set("PATH", m_tree / "bin");
    }
    ~XdgDesktop() {
        // Backwards, so a variable set twice gets its first value back.
        for (auto saved = m_saved.crbegin(); saved != m_saved.crend(); ++saved) {
            const auto& [name, value] = *saved;
            if (value.isNull()) {
                qunsetenv(name.constData());
            } else {
                qputenv(name.constData(), value);
            }
        }
    }
    XdgDesktop(const XdgDesktop&) = delete;
    XdgDesktop& operator=(const XdgDesktop&) = delete;

    QString Path() const { return m_tree.Path(); }
    QString operator/(const QString& relative) const { return m_tree / relative; }

    // Sets a variable for the desktop's lifetime; empty unsets it.
    void Set(const QByteArray& name, const QString& value) {
        m_saved.append({name, qEnvironmentVariableIsSet(name.constData())
                                  ? qgetenv(name.constData())
                                  : QByteArray()});
        if (value.isEmpty()) {
            qunsetenv(name.constData());
        } else {
            qputenv(name.constData(), QFile::encodeName(value));
        }
    }

    // An executable in bin, which does nothing.
    bool Program(const QString& name) const {
        return m_tree.File("bin/" + name, "#!/bin/sh\n") &&
               QFile::setPermissions(m_tree / ("bin/" + name),
                                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A desktop entry, relative to Path() ("home/applications/x.desktop"), of an application
    // with that Exec line and any further lines.
    bool Application(const QString& relative, const QString& exec,
                     const QString& moreLines = {}) const {
        const QString slash = relative.section(u'/', 0, -2);
        return m_tree.Dir(slash) &&
               m_tree.File(relative, ("[Desktop Entry]\nType=Application\nName=Made up\nExec=" +
                                      exec + u'\n' + moreLines)
                                         .toUtf8());
    }

    // A file of its own text, relative to Path().
    bool Write(const QString& relative, const QString& text) const {
        return m_tree.Dir(relative.section(u'/', 0, -2)) && m_tree.File(relative, text.toUtf8());
    }

private:
    Tree m_tree;
    QList<std::pair<QByteArray, QByteArray>> m_saved;
};

} // namespace quillon::testing
