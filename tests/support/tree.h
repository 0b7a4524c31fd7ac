#pragma once

// Helpers for tests that build directory trees and walk into them.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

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
