// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quillon::platform {

// A file that lives in memory only, with a path that opens it, for a writer that takes only a
// path (the PDF printer). Writing into it cannot fail for want of room on a device, so that what
// the writer made is all there, and whatever the bytes go on to fails where they go.
class MemoryFile {
public:
    // Throws Failure.
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // A path that opens this file, while it lives.
    QString Path() const;
    // What was written into it. Throws Failure.
    QByteArray Contents() const;

private:
    int m_fd = -1;
};

} // namespace quillon::platform
