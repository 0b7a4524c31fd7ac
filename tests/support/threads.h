#pragma once

// How many threads the test process runs, as the kernel counts them: a run that leaves one
// behind shows here.

#include <QDir>

namespace quillon::testing {

inline qsizetype ThreadCount() {
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
}

} // namespace quillon::testing
