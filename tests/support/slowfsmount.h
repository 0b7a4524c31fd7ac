// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Mounts slowfs (bench/slowfs), the slow FUSE passthrough, over a source directory for as long
// as the object lives; used by the request-count test and by the benchmarks.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace quillon::testing {

class SlowFsMount {
public:
    // binary is slowfs; delayMicroseconds is added to each request; hideKinds reads the
    // directories without their entries' kinds; a look-up of a name that holds failing (where
    // given) fails with EIO; more are further options of slowfs ("--serial", "--hang=NAME").
    SlowFsMount(const QString& binary, const QString& source, int delayMicroseconds, bool hideKinds,
                const QString& failing = {}, const QStringList& more = {}) {
        if (binary.isEmpty() || !QFileInfo(binary).isExecutable()) {
            m_error = QStringLiteral("slowfs is not built (libfuse3-dev missing)");
            return;
        }
        if (access("/dev/fuse", R_OK | W_OK) != 0) {
            m_error = QStringLiteral("/dev/fuse is missing or not open to this user");
            return;
        }
        if (!m_point.isValid()) {
            m_error = QStringLiteral("no temporary directory for the mount point");
            return;
        }
        QStringList arguments{source, m_point.path(), QStringLiteral("-f"),
                              QStringLiteral("--delay-us=%1").arg(delayMicroseconds)};
        if (hideKinds) {
            arguments << QStringLiteral("--hide-kinds");
        }
        if (!failing.isEmpty()) {
            arguments << QStringLiteral("--fail=") + failing;
        }
        arguments << more;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(binary, arguments);
        if (!m_process.waitForStarted(5000)) {
            m_error = QStringLiteral("slowfs did not start");
            return;
        }
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            if (m_process.state() != QProcess::Running) {
                m_error = QStringLiteral("mounting failed (no right to mount FUSE here?)");
                return;
            }
            if (QFile::exists(CounterPath())) {
                m_mounted = true;
                return;
            }
            QThread::msleep(10);
        }
        m_error = QStringLiteral("slowfs did not mount within 5 s");
    }

    ~SlowFsMount() {
        if (m_mounted) {
            QProcess::execute(QStringLiteral("fusermount3"),
                              {QStringLiteral("-u"), QStringLiteral("-z"), m_point.path()});
        }
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000)) {
                m_process.kill();
                m_process.waitForFinished(1000);
            }
        }
    }
    SlowFsMount(const SlowFsMount&) = delete;
    SlowFsMount& operator=(const SlowFsMount&) = delete;

    bool IsMounted() const { return m_mounted; }
    // Why it is not mounted.
    QString Error() const { return m_error; }
    QString Path() const { return m_point.path(); }

    // The requests served so far, by kind ("lookup", "access", "readdir", ...).
    QMap<QString, qint64> Counts() const {
        QMap<QString, qint64> counts;
        QFile file(CounterPath());
        if (!file.open(QIODevice::ReadOnly)) {
            return counts;
        }
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 2) {
                counts.insert(QString::fromLatin1(parts[0]), parts[1].toLongLong());
            }
        }
        return counts;
    }

private:
    QString CounterPath() const { return m_point.path() + QStringLiteral("/.slowfs-requests"); }

    QTemporaryDir m_point;
    QProcess m_process;
    bool m_mounted = false;
    QString m_error;
};

} // namespace quillon::testing
