// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Helpers for tests that build directory trees and walk into them.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <ftw.h>
#include <sys/stat.h>

namespace quillon::testing {

// The current directory is shared by the whole process: every test that changes it puts it back.
class CurrentDirectoryGuard {
public:
    CurrentDirectoryGuard() : m_saved(QDir::currentPath()) {}
    ~CurrentDirectoryGuard() { QDir::setCurrent(m_saved); }
    CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
    CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

private:
    QString m_saved;
};

// A temporary tree under its canonical path, so paths compare equal to what the system reports.
class Tree {
public:
    Tree() = default;
    // Names that are no text (bytes beyond UTF-8) cannot be removed through QDir, which would
    // leave the tree behind: it is removed byte for byte first.
    ~Tree() {
        if (m_dir.isValid()) {
            nftw(QFile::encodeName(m_dir.path()).constData(), RemoveEntry, 16,
                 FTW_DEPTH | FTW_PHYS);
        }
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    bool IsValid() const { return m_dir.isValid(); }
    QString Path() const { return QDir(m_dir.path()).canonicalPath(); }
    QString operator/(const QString& relative) const { return Path() + u'/' + relative; }

    bool File(const QString& relative, const QByteArray& content = "x") const {
        QFile file(*this / relative);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }
    bool Dir(const QString& relative) const { return QDir().mkpath(*this / relative); }
    bool Fifo(const QString& relative) const {
        return mkfifo(QFile::encodeName(*this / relative).constData(), 0644) == 0;
    }

private:
    static int RemoveEntry(const char* path, const struct stat*, int, FTW*) {
        ::remove(path);
        return 0;
    }

    QTemporaryDir m_dir;
};

// The texts of all entries of a list box, in list order.
template <typename ListBox> QStringList Entries(const ListBox& list) {
    QStringList entries;
    for (int i = 0; i < list.ListCount(); ++i) {
        entries << list.List(i);
    }
    return entries;
}

} // namespace quillon::testing
