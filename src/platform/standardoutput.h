#pragma once

#include "platform/failure.h"

#include <QByteArray>

#include <optional>

namespace quillon::platform {

// The process's standard output, written without buffering of its own. A reader that has gone
// (a closed pipe: `quillon --listing | head -1`) is no failure: the write answers false and the
// writer ends quietly, as command-line tools do.
class StandardOutput {
public:
    StandardOutput();
    // False once the reader has gone or a write failed; Failed() tells which.
    bool Write(const QByteArray& bytes);
    const std::optional<Failure>& Failed() const { return m_failure; }

private:
    bool m_open = true;
    std::optional<Failure> m_failure;
};

// Writes a text to standard error as it stands.
void WriteStandardError(const QByteArray& bytes);

} // namespace quillon::platform
