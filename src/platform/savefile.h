#pragma once

#include <QByteArray>
#include <QString>

namespace quillon::platform {

// Writes the bytes to the file at path, replacing an existing file. They are written beside the
// target under a temporary name that takes the place of the old file only once all of them are
// written, so a failed write leaves an existing file as it was. Throws Failure: PathNotFound
// when a directory on the path is missing, else the system's failure.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace quillon::platform
