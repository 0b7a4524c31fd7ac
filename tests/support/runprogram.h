// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Runs a program to its end without a display, as a script would: its exit code and both
// outputs. An exit code of -1 and no output mean it did not end normally within the time.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <utility>

namespace quillon::testing {

struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Variables set in the program's environment besides what this one has.
using Variables = QList<std::pair<QString, QString>>;

// This program's environment less its display, with variables set.
inline QProcessEnvironment WithoutDisplay(const Variables& variables = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QLatin1String(name));
    }
    for (const auto& [name, value] : variables) {
        env.insert(name, value);
    }
    return env;
}

// Runs the program in process, which the caller may have set up further (a child process
// modifier, say).
inline Outcome RunProcess(QProcess& process, const QString& program, const QStringList& arguments,
                          const Variables& variables = {}, int timeoutMs = 300000) {
    process.setProcessEnvironment(WithoutDisplay(variables));
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

inline Outcome RunProgram(const QString& program, const QStringList& arguments,
                          const Variables& variables = {}, int timeoutMs = 300000) {
    QProcess process;
    return RunProcess(process, program, arguments, variables, timeoutMs);
}

} // namespace quillon::testing
