#pragma once

// How many threads the test process runs, as the kernel counts them: a run that leaves one
// behind shows here. The toolkit's own pool is not counted: its threads start when the raster
// engine first paints in parts (a window that repaints while it waits, say) and stay idle for a
// while after.

#include <QDir>
#include <QFile>

namespace quillon::testing {

inline qsizetype ThreadCount() {
    const QString tasks = QStringLiteral("/proc/self/task/");
    qsizetype count = 0;
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks + task + QStringLiteral("/comm"));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Thread (pooled)")) {
            continue;
        }
        ++count;
    }
    return count;
}

} // namespace quillon::testing
