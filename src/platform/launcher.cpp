#include "platform/launcher.h"

#include <QProcess>
#include <QStandardPaths>

namespace quillon::platform {
namespace {

class ProcessLauncher : public Launcher {
public:
    bool Start(const StartRequest& request) override {
        return QProcess::startDetached(request.program, request.arguments,
                                       request.workingDirectory);
    }
};

Launcher*& Replacement() {
    static Launcher* launcher = nullptr;
    return launcher;
}

} // namespace

Launcher& CurrentLauncher() {
    static ProcessLauncher processes;
    return Replacement() ? *Replacement() : processes;
}

void SetLauncher(Launcher* launcher) {
    Replacement() = launcher;
}

QStringList CandidatePrograms(DocumentProgram kind) {
    switch (kind) {
    case DocumentProgram::Paint:
        return {QStringLiteral("kolourpaint"), QStringLiteral("pinta"), QStringLiteral("mtpaint"),
                QStringLiteral("gimp")};
    case DocumentProgram::TextEditor:
        return {QStringLiteral("gnome-text-editor"),
                QStringLiteral("gedit"),
                QStringLiteral("kate"),
                QStringLiteral("kwrite"),
                QStringLiteral("mousepad"),
                QStringLiteral("pluma"),
                QStringLiteral("xed"),
                QStringLiteral("featherpad")};
    case DocumentProgram::WordProcessor:
        return {QStringLiteral("lowriter"), QStringLiteral("libreoffice"),
                QStringLiteral("abiword"), QStringLiteral("calligrawords")};
    }
    return {};
}

QString ProgramFor(DocumentProgram kind) {
    for (const QString& name : CandidatePrograms(kind)) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty()) {
            return found;
        }
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return opener.isEmpty() ? QStringLiteral("xdg-open") : opener;
}

} // namespace quillon::platform
