#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

// What the program does once its arguments are read.
enum class StartAction { Start, Help, Version, Fail };

// Exit codes of a start that ends before the window opens.
inline constexpr int kExitOk = 0;
inline constexpr int kExitPathError = 1;
inline constexpr int kExitUsageError = 2;

struct CommandLine {
    StartAction action = StartAction::Start;
    // The absolute directory to start in; empty keeps the caller's directory.
    QString directory;
    // Printed before the program ends: to standard output for Help and Version, to standard
    // error for Fail. Ends with a line break; empty for Start.
    QString message;
    int exitCode = kExitOk;
};

// Reads the program's arguments (the first one is the program's own name). Relative paths
// resolve against callerDirectory. Looks at the file system to check the path but changes
// nothing, so it runs before any application object exists.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& callerDirectory);

QString HelpText();
QString VersionText();

} // namespace quillon
