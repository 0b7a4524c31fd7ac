// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/commandline_p.h"

#include "app/argumentparser_p.h"
#include "app/helptext_p.h"
#include "app/optiontable_p.h"
#include "platform/currentdirectory.h"
#include "platform/direntries.h"
#include "platform/failure.h"
#include "platform/longpath.h"

#include <algorithm>
#include <vector>

namespace quillon {
namespace {

// Every value of a list, as a message names them: "text, tsv, csv or json".
QString ValueList(const QStringList& values) {
    // With fewer than two values there is nothing to pair with "or": none gives an empty string
    // and one gives that value alone, without the loaded text.
    if (values.size() < 2) {
        return values.join(QString());
    }
    // The loaded text gets all values but the last, joined by ", ", as its first argument and the
    // last value as its second; for text, tsv, csv and json these are "text, tsv, csv" and "json".
    return LoadText("cli.error.valuelist")
        .arg(values.mid(0, values.size() - 1).join(QStringLiteral(", ")), values.last());
}

// The options as given, the last of a name counting.
class GivenOptions {
public:
    // Keeps a reference, not a copy, so the vector passed in must outlive this object, as
    // parsed.options does in ParseCommandLine.
    explicit GivenOptions(const std::vector<GivenOption>& given) : m_given(given) {}
    bool IsSet(const char* name) const { return Find(name) != nullptr; }
    // An empty result means either that the option was not given or that it was given without a
    // value; callers ask IsSet first to tell these apart.
    QByteArray Value(const char* name) const {
        const GivenOption* option = Find(name);
        return option && option->value ? *option->value : QByteArray();
    }
    // Every value of an option that may be given again and again, in order.
    std::vector<QByteArray> Values(const char* name) const {
        // Unlike Find, this keeps every occurrence that has a value: "--exclude a --exclude b"
        // gives {a, b}.
        std::vector<QByteArray> values;
        for (const GivenOption& option : m_given) {
            if (option.name == name && option.value) {
                values.push_back(*option.value);
            }
        }
        return values;
    }

private:
    const GivenOption* Find(const char* name) const {
        // Walks from the end so that the last occurrence of a name wins: "--format csv --format
        // json" finds json.
        for (auto option = m_given.rbegin(); option != m_given.rend(); ++option) {
            if (option->name == name) {
                return &*option;
            }
        }
        return nullptr;
    }
    const std::vector<GivenOption>& m_given;
};

// The program's name and ": " go in front and a line break at the end, so each failure prints as
// one line; the Fail action sends it to standard error.
CommandLine Rejected(int exitCode, const QString& text) {
    CommandLine result;
    result.action = StartAction::Fail;
    result.exitCode = exitCode;
    result.message = QLatin1String(kProgramName) + QStringLiteral(": ") + text + u'\n';
    return result;
}

// Exits with kExitPathError and shows the argument through ShownArgument, so an empty one reads as
// '' before the failure's description.
CommandLine PathRejected(const QByteArray& argument, const platform::Failure& failure) {
    return Rejected(kExitPathError,
                    ShownArgument(argument) + QStringLiteral(": ") + failure.Description);
}

CommandLine UsageRejected(const QString& problem) {
    // Every mistake in the command line itself exits with kExitUsageError.
    return Rejected(kExitUsageError, SeeHelp(problem));
}

// A value the option does not take: which it takes, and which was given.
CommandLine ValueRejected(const CommandOption& option, const QByteArray& value) {
    // The message gets the option as "--name", every word it accepts, and the value that was
    // given, shown on one line.
    return UsageRejected(LoadText("cli.error.value")
                             .arg(QStringLiteral("--") + QLatin1String(option.name),
                                  ValueList(CompletionWords(option)), platform::ShownName(value)));
}

const CommandOption& Row(const char* name) {
    // Callers pass only names listed in kOptionTable; a name missing from it would reach
    // Q_UNREACHABLE.
    for (const CommandOption& row : kOptionTable) {
        if (qstrcmp(row.name, name) == 0) {
            return row;
        }
    }
    Q_UNREACHABLE();
}

QByteArray ParentOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    // For "/a/b" the last slash is at 2, giving "/a"; for "/a" it is at 0, and with no slash at
    // all it is -1, and both of these give "/".
    return slash <= 0 ? QByteArrayLiteral("/") : path.left(slash);
}

CommandLine StartIn(const QByteArray& argument, const QByteArray& callerDirectory) {
    QByteArray path;
    bool isDirectory = false;
    try {
        // Either failure is reported with the argument as it was given, not the resolved path.
        path = platform::CleanAbsolutePath(argument, callerDirectory);
        isDirectory = platform::IsDirectoryPath(path);
    } catch (const platform::Failure& failure) {
        return PathRejected(argument, failure);
    }
    // The window lists its directory and changes into it: it must allow both.
    const QByteArray directory = isDirectory ? path : ParentOf(path);
    // A file operand starts the window in the file's parent, so it is the parent that must be
    // usable.
    try {
        platform::CheckDirectoryUsable(directory);
    } catch (const platform::Failure& failure) {
        // A file's own name would hide which directory could not be opened.
        return PathRejected(isDirectory ? argument : directory, failure);
    }
    // Only the directory is set and the action stays Start; ParseCommandLine copies the language
    // and Qt's arguments onto this result.
    CommandLine result;
    result.directory = directory;
    return result;
}

// Where an output option sends its bytes. Throws Failure for a path that names nothing.
OutputPlace PlaceOf(const QByteArray& value, const QByteArray& callerDirectory) {
    // "-" becomes an empty path, which IsStandardOutput reads as standard output.
    if (value == "-") {
        return OutputPlace{};
    }
    return OutputPlace{platform::CleanAbsolutePath(value, callerDirectory)};
}

std::optional<Language> LanguageNamed(const QByteArray& value) {
    // Only these two exact values match; "DE", "de_DE" and an empty value all give none.
    if (value == "de") {
        return Language::German;
    }
    if (value == "en") {
        return Language::English;
    }
    return std::nullopt;
}

} // namespace

std::optional<Language> LanguageAsked(const QByteArrayList& arguments) {
    const std::vector<CommandOption> options = CommandOptions();
    // A parse error is ignored here and reported later by ParseCommandLine. Each --lang with a
    // value overwrites the result, so "--lang de --lang xx" ends with no language.
    const ParsedArguments parsed = ParseArguments(arguments.mid(1), options);
    std::optional<Language> language;
    for (const GivenOption& option : parsed.options) {
        if (option.name == "lang" && option.value) {
            language = LanguageNamed(*option.value);
        }
    }
    return language;
}

QString ShownArgument(const QByteArray& argument) {
    return argument.isEmpty() ? QStringLiteral("''") : platform::ShownName(argument);
}

// Parse errors come first, then --help, then --version, all before any value is checked, so
// "--help --lang xx" still shows the help.
CommandLine ParseCommandLine(const QByteArrayList& arguments, const QByteArray& callerDirectory) {
    const std::vector<CommandOption> options = CommandOptions();
    const ParsedArguments parsed = ParseArguments(arguments.mid(1), options);
    if (!parsed.error.isEmpty()) {
        return Rejected(kExitUsageError, parsed.error);
    }
    const GivenOptions given(parsed.options);
    if (given.IsSet("help")) {
        CommandLine result;
        result.action = StartAction::Help;
        result.message = HelpText();
        return result;
    }
    if (given.IsSet("version")) {
        CommandLine result;
        result.action = StartAction::Version;
        result.message = VersionText();
        return result;
    }

    CommandLine result;
    result.qtArguments = parsed.qtArguments;
    // An unknown language is rejected even though LanguageAsked has already ignored it, so the
    // mistake is still reported.
    if (given.IsSet("lang")) {
        const QByteArray value = given.Value("lang");
        result.language = LanguageNamed(value);
        if (!result.language) {
            return ValueRejected(Row("lang"), value);
        }
    }

    const QByteArrayList& operands = parsed.operands;
    // Either option turns the run into a listing without the window; without them, only options
    // allowed in window mode are accepted.
    const bool headless = given.IsSet("listing") || given.IsSet("pdf");
    if (!headless) {
        // Options are checked in the order given, and the first one whose row lacks kWindowMode is
        // named in the message.
        for (const GivenOption& option : parsed.options) {
            const auto row =
                std::find_if(options.begin(), options.end(),
                             [&](const CommandOption& r) { return option.name == r.name; });
            if (row != options.end() && !(row->modes & kWindowMode)) {
                return UsageRejected(LoadText("cli.error.needslisting")
                                         .arg(QStringLiteral("--") + QLatin1String(row->name)));
            }
        }
        if (operands.size() > 1) {
            return UsageRejected(LoadText("cli.error.onedirectory").arg(operands.size()));
        }
        // No operand leaves the directory empty, which keeps the caller's directory.
        if (operands.isEmpty()) {
            return result;
        }
        // StartIn returns a fresh CommandLine, either a start or a rejection, so the language and
        // Qt's arguments are copied onto it.
        CommandLine start = StartIn(operands.first(), callerDirectory);
        start.language = result.language;
        start.qtArguments = result.qtArguments;
        return start;
    }

    result.action = StartAction::Listing;
    ListingRequest& request = result.listing;
    // The two filter boxes are ticked when the window opens, so their switches turn them off.
    for (const ListingOptionRow& row : kListingOptions) {
        if (given.IsSet(row.commandLineSwitch)) {
            // A switch sets its box to the opposite of its state when the window opens, so a box
            // that starts ticked is turned off.
            request.options.Set(row.option, !row.atStart);
        }
    }
    ListingShape& shape = request.shape;
    if (given.IsSet("format")) {
        const QByteArray value = given.Value("format");
        const std::optional<ListingFormat> format = ListingFormatNamed(value);
        if (!format) {
            return ValueRejected(Row("format"), value);
        }
        shape.format = *format;
    }
    // Checked after --format has been read, so the format in place when none is given is the one
    // tested.
    if (shape.format != ListingFormat::Text && given.IsSet("pdf")) {
        return UsageRejected(LoadText("cli.error.pdftext"));
    }
    shape.recursive = given.IsSet("recursive");
    shape.oneFileSystem = given.IsSet("one-file-system");
    shape.totals = given.IsSet("totals");
    if (shape.oneFileSystem && !shape.recursive) {
        return UsageRejected(LoadText("cli.error.onefilesystem"));
    }
    if (given.IsSet("max-depth")) {
        const QByteArray value = given.Value("max-depth");
        // Only plain decimal digits are accepted, so "", "-1", "+3" and " 3" all fail. toULongLong
        // then rejects a value beyond qulonglong's range, such as 20 nines, by clearing number.
        bool number = !value.isEmpty();
        for (const char c : value) {
            number = number && c >= '0' && c <= '9';
        }
        const qulonglong depth = number ? value.toULongLong(&number) : 0;
        // A value that is not a number is reported before a missing --recursive.
        if (!number || !shape.recursive) {
            return UsageRejected(
                number ? LoadText("cli.error.maxdepthrecursive")
                       : LoadText("cli.error.maxdepthnumber").arg(platform::ShownName(value)));
        }
        shape.filter.maxDepth = std::size_t(depth);
    }
    // Every --exclude value is kept, in the order given.
    shape.filter.excluded = given.Values("exclude");
    shape.filter.dirsOnly = given.IsSet("dirs-only");
    // Text goes to standard output unless a file is named; there is none for a PDF alone.
    for (const auto& [option, place] :
         {std::pair{"output", &request.text}, std::pair{"pdf", &request.pdf}}) {
        // A path that names nothing is reported with the value as it was given.
        if (given.IsSet(option)) {
            const QByteArray value = given.Value(option);
            try {
                *place = PlaceOf(value, callerDirectory);
            } catch (const platform::Failure& failure) {
                return PathRejected(value, failure);
            }
        }
    }
    // --listing without --output writes to standard output; --pdf alone leaves no text output.
    if (!request.text && given.IsSet("listing")) {
        request.text = OutputPlace{};
    }
    // "--listing --pdf -" without --output would send both outputs to standard output, so it is
    // rejected.
    if (request.text && request.pdf && request.text->IsStandardOutput() &&
        request.pdf->IsStandardOutput()) {
        return UsageRejected(LoadText("cli.error.bothstandardoutput"));
    }
    // A directory that cannot be listed is told when its turn comes, and the others are listed
    // all the same, as find and ls go on.
    const QByteArrayList listed = operands.isEmpty() ? QByteArrayList{"."} : operands;
    for (const QByteArray& argument : listed) {
        QByteArray path;
        // On failure the path stays empty, but both lists still get an entry, so directories and
        // givenDirectories keep matching indexes.
        try {
            path = platform::CleanAbsolutePath(argument, callerDirectory);
        } catch (const platform::Failure&) {
            // Names nothing (empty, or relative to a directory gone): entering it says so.
        }
        request.directories << path;
        request.givenDirectories << argument;
    }
    return result;
}

} // namespace quillon
