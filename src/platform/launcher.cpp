// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/launcher.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>
#include <vector>

extern char** environ;

namespace quillon::platform {
namespace {

bool IsExecutableFile(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    struct stat st {};
    // The file must be a regular file, so a directory with its search bit set does not count;
    // access checks execute permission for the real user.
    return stat(encoded.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           access(encoded.constData(), X_OK) == 0;
}

// PATH as the C library's exec functions read it: the system's default where it is not set.
QByteArray SearchPath() {
    if (qEnvironmentVariableIsSet("PATH")) {
        return qgetenv("PATH");
    }
    // With PATH unset, the system's default search path is used, and the closing NUL that confstr
    // counts is chopped off. A PATH that is set but empty yields no directories.
    const std::size_t size = confstr(_CS_PATH, nullptr, 0);
    if (size == 0) {
        return {};
    }
    QByteArray path(static_cast<qsizetype>(size), '\0');
    confstr(_CS_PATH, path.data(), size);
    path.chop(1);
    return path;
}

// Starts the program in a grandchild that nobody waits for, so it outlives no zombie and runs
// on when this program ends. Returns 0, or the error number of what failed. Between fork and
// exec only calls that are safe in a child of a threaded process are made; everything else is
// prepared before.
int SpawnDetached(const QByteArray& program, const QByteArrayList& arguments,
                  const QByteArray& workingDirectory) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.constData()));
    for (const QByteArray& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.constData()));
    }
    argv.push_back(nullptr);
    int report[2];
    // The pipe carries a failure back to the parent. Because the pipe is close-on-exec, its write
    // end vanishes when execve succeeds, and the parent then reads end-of-file.
    if (pipe2(report, O_CLOEXEC) != 0) {
        return errno;
    }
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return error;
    }
    if (child == 0) {
        close(report[0]);
        // setsid moves the child and the grandchild into a new session, away from this program's
        // controlling terminal.
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            int error = 0;
            if (!workingDirectory.isEmpty() && chdir(workingDirectory.constData()) != 0) {
                error = errno;
            } else {
                // execve does no PATH search, so argv[0] must already be a path; Start resolves
                // bare names before this point.
                execve(argv[0], argv.data(), environ);
                error = errno;
            }
            // Read by the parent; a successful exec closes the pipe instead.
            [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
            // _exit skips the atexit handlers and stream flushes of the state copied from the
            // parent.
            _exit(127);
        }
        if (grandchild < 0) {
            const int error = errno;
            [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
        }
        _exit(0);
    }
    // Closing the parent's write end lets read return end-of-file once the child and the
    // grandchild have closed theirs; if it stayed open, the read would block.
    close(report[1]);
    int status = 0;
    // The child ends right after its fork, so this wait is short and reaps it. The grandchild,
    // left without a parent, is not this program's to wait for.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // Zero bytes read means the exec succeeded. A full int is the error number written by the
    // grandchild or the child.
    return got == sizeof error ? error : 0;
}

class ProcessLauncher : public Launcher {
public:
    bool Start(const StartRequest& request) override {
        // Left to the system, a bare name would be looked up in PATH's relative entries too.
        QString program = request.program;
        // A name without '/' is resolved to a full path; a path containing '/' goes to execve as
        // it is.
        if (!program.contains(QLatin1Char('/'))) {
            program = FindProgram(program);
            if (program.isEmpty()) {
                return false;
            }
        }
        QByteArrayList arguments = request.encodedArguments;
        // Raw arguments, when given, replace the text ones; otherwise each text argument is
        // encoded with the file-name encoding.
        if (arguments.isEmpty()) {
            for (const QString& argument : request.arguments) {
                arguments.append(QFile::encodeName(argument));
            }
        }
        const QByteArray directory = request.encodedWorkingDirectory.isEmpty()
                                         ? QFile::encodeName(request.workingDirectory)
                                         : request.encodedWorkingDirectory;
        // A NUL would end the argument early and hand the program something else.
        for (const QByteArray& argument : std::as_const(arguments)) {
            if (argument.contains('\0')) {
                return false;
            }
        }
        if (directory.contains('\0')) {
            return false;
        }
        return SpawnDetached(QFile::encodeName(program), arguments, directory) == 0;
    }
};

} // namespace

Launcher& CurrentLauncher() {
    static ProcessLauncher processes;
    Launcher* replacement = LauncherService().Current();
    // A launcher set through LauncherService, such as a test recorder, takes the place of the
    // process launcher for as long as it is set.
    return replacement != nullptr ? *replacement : processes;
}

Replaceable<Launcher*>& LauncherService() {
    static Replaceable<Launcher*> service;
    return service;
}

QStringList CandidatePrograms(DocumentProgram kind) {
    // ProgramFor tries these in list order, so the first installed one wins.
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
    // With PATH "/usr/local/bin::bin:/usr/bin", the empty entry and "bin" are skipped, and only
    // the two absolute directories are searched, in that order.
    for (const QByteArray& entry : SearchPath().split(':')) {
        if (!entry.startsWith('/')) {
            continue;
        }
        // cleanPath removes the doubled separator when an entry ends in "/": "/usr/bin/" plus
        // "gedit" becomes "/usr/bin/gedit".
        const QString candidate = QDir::cleanPath(QFile::decodeName(entry) + u'/' + name);
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

QString MimeTypeFor(DocumentProgram kind) {
    switch (kind) {
    case DocumentProgram::Paint:
        return QStringLiteral("image/bmp");
    case DocumentProgram::TextEditor:
        return QStringLiteral("text/plain");
    case DocumentProgram::WordProcessor:
        return QStringLiteral("application/msword");
    }
    return {};
}

OpeningCommand CommandFor(DocumentProgram kind) {
    // The user's default application for the kind's MIME type comes first. Only when there is none
    // is the command built from ProgramFor's program.
    if (auto command = DefaultCommandFor(MimeTypeFor(kind))) {
        return *command;
    }
    return {ProgramFor(kind), {}, 0};
}

QString ProgramFor(DocumentProgram kind) {
    for (const QString& name : CandidatePrograms(kind)) {
        const QString found = FindProgram(name);
        if (!found.isEmpty()) {
            return found;
        }
    }
    const QString opener = FindProgram(QStringLiteral("xdg-open"));
    // When xdg-open itself is not found, its bare name is returned.
    return opener.isEmpty() ? QStringLiteral("xdg-open") : opener;
}

} // namespace quillon::platform
