// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How many threads the test process runs, as the kernel counts them: a run that leaves one
// behind shows here. Qt's global thread pool is left out: painting a large window converts its
// images on pooled threads, which then idle for half a minute whatever the test did.

#include <QDir>
#include <QFile>

namespace quillon::testing {

inline qsizetype ThreadCount() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    qsizetype count = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "Thread (pooled)") {
            continue;
        }
        ++count;
    }
    return count;
}

} // namespace quillon::testing
