#pragma once

// Runs a program to its end without a display, as a script would: its exit code and both
// outputs. An exit code of -1 and no output mean it did not end normally within the time.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace quillon::testing {

struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// variables are set in the program's environment besides what this one has, less its display.
inline Outcome RunProgram(const QString& program, const QStringList& arguments,
                          std::initializer_list<std::pair<QString, QString>> variables = {},
                          int timeoutMs = 300000) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QLatin1String(name));
    }
    for (const auto& [name, value] : variables) {
        env.insert(name, value);
    }
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace quillon::testing
