#pragma once

#include <QString>
#include <QStringList>

namespace quillon::platform {

// A program to start: never through a shell, so every argument reaches it unchanged, blanks and
// shell characters included.
struct StartRequest {
    QString program;
    QStringList arguments;
    QString workingDirectory;

    bool operator==(const StartRequest&) const = default;
};

// Starts programs. Tests put a recorder in place of the real one.
class Launcher {
public:
    virtual ~Launcher() = default;
    // False when the program could not be started.
    virtual bool Start(const StartRequest& request) = 0;
};

Launcher& CurrentLauncher();
// Null restores the launcher that starts real processes.
void SetLauncher(Launcher* launcher);

// The kinds of program that open a document.
enum class DocumentProgram { Paint, TextEditor, WordProcessor };

// The first installed program of a short list of common desktop programs for the kind, looked
// up on PATH; xdg-open when none of them is there.
QString ProgramFor(DocumentProgram kind);
QStringList CandidatePrograms(DocumentProgram kind);

} // namespace quillon::platform
