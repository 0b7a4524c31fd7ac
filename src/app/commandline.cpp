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

#include <vector>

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

namespace {

// A help line: the option, and its description from the 20th column on, or on a line of its
// own when the option is too long for that.
QString HelpLine(const QString& option, const QString& description) {
    constexpr qsizetype kDescriptionColumn = 19;
    const QString start = QStringLiteral("  ") + option;
    if (start.size() >= kDescriptionColumn) {
        return start + u'\n' + QString(kDescriptionColumn, u' ') + description + u'\n';
    }
    return start.leftJustified(kDescriptionColumn) + description + u'\n';
}

QString Absolute(const QString& path, const QString& callerDirectory) {
    return QDir::cleanPath(QDir(callerDirectory).absoluteFilePath(path));
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const QString& callerDirectory) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption listing(QStringLiteral("listing"));
    const QCommandLineOption output(QStringLiteral("output"), {}, QStringLiteral("FILE"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), {}, QStringLiteral("FILE"));
    const QCommandLineOption lang(QStringLiteral("lang"), {}, QStringLiteral("LANGUAGE"));
    parser.addOptions({help, version, listing, output, pdf, lang});
    // One switch for each check box of the window, named for what it does; the two filter
    // boxes are ticked when the window opens, so their switches turn them off.
    std::vector<QCommandLineOption> switches;
    for (const ListingOptionRow& row : kListingOptions) {
        switches.emplace_back(QLatin1String(row.commandLineSwitch));
        parser.addOption(switches.back());
    }

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        const QString problem =
            unknown.isEmpty()
                ? parser.errorText()
                : QStringLiteral("unknown option '%1'").arg(OptionSpelling(unknown.first()));
        return Failure(kExitUsageError, problem + QStringLiteral(" (see quillon --help)"));
    }
    if (parser.isSet(help)) {
        return {StartAction::Help, {}, {}, {}, HelpText(), kExitOk};
    }
    if (parser.isSet(version)) {
        return {StartAction::Version, {}, {}, {}, VersionText(), kExitOk};
    }

    CommandLine result;
    if (parser.isSet(lang)) {
        const QString value = parser.value(lang);
        if (value == QLatin1String("de")) {
            result.language = Language::German;
        } else if (value == QLatin1String("en")) {
            result.language = Language::English;
        } else {
            return Failure(
                kExitUsageError,
                QStringLiteral("--lang takes de or en, not '%1' (see quillon --help)").arg(value));
        }
    }

    const QStringList positional = parser.positionalArguments();
    const bool headless = parser.isSet(listing) || parser.isSet(pdf);
    if (!headless) {
        for (std::size_t i = 0; i < switches.size(); ++i) {
            if (parser.isSet(switches[i]) || parser.isSet(output)) {
                const QString name = parser.isSet(output)
                                         ? QStringLiteral("output")
                                         : QLatin1String(kListingOptions[i].commandLineSwitch);
                return Failure(
                    kExitUsageError,
                    QStringLiteral("--%1 needs --listing or --pdf (see quillon --help)").arg(name));
            }
        }
        if (positional.size() > 1) {
            return Failure(
                kExitUsageError,
                QStringLiteral("only one directory can be given, not %1 (see quillon --help)")
                    .arg(positional.size()));
        }
        if (positional.isEmpty()) {
            return result;
        }
        CommandLine start = StartIn(positional.first(), callerDirectory);
        start.language = result.language;
        return start;
    }

    result.action = StartAction::Listing;
    ListingRequest& request = result.listing;
    for (std::size_t i = 0; i < switches.size(); ++i) {
        if (parser.isSet(switches[i])) {
            request.options.Set(kListingOptions[i].option, !kListingOptions[i].atStart);
        }
    }
    request.writeText = parser.isSet(listing);
    if (parser.isSet(output)) {
        request.outputFile = Absolute(parser.value(output), callerDirectory);
    }
    if (parser.isSet(pdf)) {
        request.pdfFile = Absolute(parser.value(pdf), callerDirectory);
    }
    // Every directory is checked before anything is written, so a wrong one leaves nothing
    // half-written behind.
    for (const QString& argument :
         positional.isEmpty() ? QStringList{callerDirectory} : positional) {
        const QString path = Absolute(argument, callerDirectory);
        try {
            // A file is no directory: opening it as one says so.
            platform::CheckDirectoryUsable(path);
        } catch (const platform::Failure& failure) {
            return PathFailure(argument, failure);
        }
        request.directories << path;
    }
    return result;
}

QString HelpText() {
    QString listingOptions;
    for (const ListingOptionRow& row : kListingOptions) {
        listingOptions += HelpLine(QStringLiteral("--") + QLatin1String(row.commandLineSwitch),
                                   QLatin1String(row.help));
    }
    return QStringLiteral(
               "Usage: quillon [OPTION]... [DIRECTORY]\n"
               "  or:  quillon --listing [LISTING OPTION]... [DIRECTORY]...\n"
               "  or:  quillon --pdf FILE [LISTING OPTION]... [DIRECTORY]...\n"
               "Turn the contents of a directory into a plain-text listing.\n"
               "\n"
               "The window opens in DIRECTORY, in the directory of a FILE given instead, or in\n"
               "the current directory when neither is given. A relative path is taken from the\n"
               "current directory.\n"
               "\n"
               "Options:\n"
               "  -h, --help       display this help and exit\n"
               "  -v, --version    output version information and exit\n"
               "  --lang LANGUAGE  speak de (German) or en (English) instead of the language\n"
               "                   the environment chooses\n"
               "  --               end the options: a DIRECTORY named like an option follows\n"
               "\n"
               "Without a window:\n"
               "  --listing        write the listing of each DIRECTORY (the current directory\n"
               "                   when none is given) to standard output, as the window's\n"
               "                   copy button writes it: CR LF line ends, UTF-8\n"
               "  --output FILE    write the listing to FILE instead; the old FILE stays whole\n"
               "                   when the listing fails\n"
               "  --pdf FILE       print the listing to a PDF file, as the print button would\n"
               "\n"
               "Listing options (each a box of the window; the two filters are on at start):\n"
               "%1"
               "\n"
               "Exit status:\n"
               "  0  the window was closed, the listing was written, or help or version was\n"
               "     shown (also when the reader of the listing stopped reading early)\n"
               "  1  a directory cannot be opened or read, a file cannot be written, or no\n"
               "     display was found\n"
               "  2  the command line is wrong\n"
               "\n"
               "Report bugs and find news at <%2>.\n")
        .arg(listingOptions, QLatin1String(kMakerWebUrl));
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
