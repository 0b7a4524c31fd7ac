#include "platform/launcher.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

namespace quillon::platform {
namespace {

bool IsExecutableFile(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    struct stat st {};
    return stat(encoded.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           access(encoded.constData(), X_OK) == 0;
}

// PATH as the C library's exec functions read it: the system's default where it is not set.
QByteArray SearchPath() {
    if (qEnvironmentVariableIsSet("PATH")) {
        return qgetenv("PATH");
    }
    const std::size_t size = confstr(_CS_PATH, nullptr, 0);
    if (size == 0) {
        return {};
    }
    QByteArray path(static_cast<qsizetype>(size), '\0');
    confstr(_CS_PATH, path.data(), size);
    path.chop(1);
    return path;
}

class ProcessLauncher : public Launcher {
public:
    bool Start(const StartRequest& request) override {
        // Left to QProcess, a bare name would be looked up in PATH's relative entries too.
        QString program = request.program;
        if (!program.contains(QLatin1Char('/'))) {
            program = FindProgram(program);
            if (program.isEmpty()) {
                return false;
            }
        }
        return QProcess::startDetached(program, request.arguments, request.workingDirectory);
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

QString FindProgram(const QString& name) {
    if (name.isEmpty()) {
        return {};
    }
    if (name.contains(QLatin1Char('/'))) {
        return QDir::isAbsolutePath(name) && IsExecutableFile(name) ? name : QString();
    }
    for (const QByteArray& entry : SearchPath().split(':')) {
        if (!entry.startsWith('/')) {
            continue;
        }
        const QString candidate = QDir::cleanPath(QFile::decodeName(entry) + u'/' + name);
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

QString ProgramFor(DocumentProgram kind) {
    for (const QString& name : CandidatePrograms(kind)) {
        const QString found = FindProgram(name);
        if (!found.isEmpty()) {
            return found;
        }
    }
    const QString opener = FindProgram(QStringLiteral("xdg-open"));
    return opener.isEmpty() ? QStringLiteral("xdg-open") : opener;
}

} // namespace quillon::platform
