#include "app/commandline.h"

#include "platform/drives.h"
#include "platform/failure.h"
#include "shared/maker.h"
#include "shared/version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillon {
namespace {

constexpr auto kProgramName = "quillon";

CommandLine Failure(int exitCode, const QString& text) {
    CommandLine result;
    result.action = StartAction::Fail;
    result.exitCode = exitCode;
    result.message = QLatin1String(kProgramName) + QStringLiteral(": ") + text + u'\n';
    return result;
}

CommandLine PathFailure(const QString& shownPath, const platform::Failure& failure) {
    return Failure(kExitPathError, shownPath + QStringLiteral(": ") + failure.Description);
}

QString OptionSpelling(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

CommandLine StartIn(const QString& argument, const QString& callerDirectory) {
    const QString path = QDir::cleanPath(QDir(callerDirectory).absoluteFilePath(argument));
    bool isDirectory = false;
    try {
        isDirectory = platform::IsDirectory(path);
    } catch (const platform::Failure& failure) {
        return PathFailure(argument, failure);
    }
    // The window lists its directory and changes into it: it must allow both.
    const QString directory = isDirectory ? path : QFileInfo(path).absolutePath();
    try {
        platform::CheckDirectoryUsable(directory);
    } catch (const platform::Failure& failure) {
        // A file's own name would hide which directory could not be opened.
        return PathFailure(isDirectory ? argument : directory, failure);
    }
    CommandLine result;
    result.directory = directory;
    return result;
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const QString& callerDirectory) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        const QString problem =
            unknown.isEmpty()
                ? parser.errorText()
                : QStringLiteral("unknown option '%1'").arg(OptionSpelling(unknown.first()));
        return Failure(kExitUsageError, problem + QStringLiteral(" (see quillon --help)"));
    }
    if (parser.isSet(help)) {
        return {StartAction::Help, {}, HelpText(), kExitOk};
    }
    if (parser.isSet(version)) {
        return {StartAction::Version, {}, VersionText(), kExitOk};
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        return Failure(
            kExitUsageError,
            QStringLiteral("only one directory can be given, not %1 (see quillon --help)")
                .arg(positional.size()));
    }
    if (positional.isEmpty()) {
        return {};
    }
    return StartIn(positional.first(), callerDirectory);
}

QString HelpText() {
    return QStringLiteral(
               "Usage: quillon [OPTION]... [DIRECTORY]\n"
               "Turn the contents of a directory into a plain-text listing.\n"
               "\n"
               "The window opens in DIRECTORY, in the directory of a FILE given instead, or in\n"
               "the current directory when neither is given. A relative path is taken from the\n"
               "current directory.\n"
               "\n"
               "Options:\n"
               "  -h, --help       display this help and exit\n"
               "  -v, --version    output version information and exit\n"
               "  --               end the options: a DIRECTORY named like an option follows\n"
               "\n"
               "Exit status:\n"
               "  0  the window was closed, or help or version was shown\n"
               "  1  the directory cannot be opened, or no display was found\n"
               "  2  the command line is wrong\n"
               "\n"
               "Report bugs and find news at <%1>.\n")
        .arg(QLatin1String(kMakerWebUrl));
}

QString VersionText() {
    return QStringLiteral("quillon %1\n"
                          "Copyright (C) 2026 %2.\n"
                          "License GPL-3.0-or-later: GNU GPL version 3 or later "
                          "<https://gnu.org/licenses/gpl.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n")
        .arg(QLatin1String(kVersion), QLatin1String(kMakerName));
}

} // namespace quillon
