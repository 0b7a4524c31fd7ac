#include "app/commandline_p.h"

#include "app/argumentparser_p.h"
#include "platform/currentdirectory.h"
#include "platform/direntries.h"
#include "platform/failure.h"
#include "platform/longpath.h"
#include "shared/maker.h"
#include "shared/version.h"

#include <vector>

namespace quillon {
namespace {

constexpr auto kProgramName = "quillon";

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

constexpr OptionSpec kOptions[] = {
    {"help", 'h'},       {"version", 'v'},       {"listing"},
    {"output", 0, true}, {"pdf", 0, true},       {"lang", 0, true},
    {"format", 0, true}, {"recursive", 'R'},     {"one-file-system"},
    {"totals"},          {"max-depth", 0, true}, {"exclude", 0, true},
    {"dirs-only"},
};

// The options that shape a listing without a window, besides the boxes of the window.
constexpr const char* kShapeOptions[] = {"format",    "recursive", "one-file-system", "totals",
                                         "max-depth", "exclude",   "dirs-only"};

std::vector<OptionSpec> AllOptions() {
    std::vector<OptionSpec> options(std::begin(kOptions), std::end(kOptions));
    // One switch for each check box of the window, named for what it does.
    for (const ListingOptionRow& row : kListingOptions) {
        options.push_back({row.commandLineSwitch});
    }
    return options;
}

// The options as given, the last of a name counting.
class GivenOptions {
public:
    explicit GivenOptions(const std::vector<GivenOption>& given) : m_given(given) {}
    bool IsSet(const char* name) const { return Find(name) != nullptr; }
    QByteArray Value(const char* name) const {
        const GivenOption* option = Find(name);
        return option && option->value ? *option->value : QByteArray();
    }
    // Every value of an option that may be given again and again, in order.
    std::vector<QByteArray> Values(const char* name) const {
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
        for (auto option = m_given.rbegin(); option != m_given.rend(); ++option) {
            if (option->name == name) {
                return &*option;
            }
        }
        return nullptr;
    }
    const std::vector<GivenOption>& m_given;
};

CommandLine Rejected(int exitCode, const QString& text) {
    CommandLine result;
    result.action = StartAction::Fail;
    result.exitCode = exitCode;
    result.message = QLatin1String(kProgramName) + QStringLiteral(": ") + text + u'\n';
    return result;
}

CommandLine PathRejected(const QByteArray& argument, const platform::Failure& failure) {
    return Rejected(kExitPathError,
                    ShownArgument(argument) + QStringLiteral(": ") + failure.Description);
}

CommandLine UsageRejected(const QString& problem) {
    return Rejected(kExitUsageError, problem + QStringLiteral(" (see quillon --help)"));
}

QByteArray ParentOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArrayLiteral("/") : path.left(slash);
}

CommandLine StartIn(const QByteArray& argument, const QByteArray& callerDirectory) {
    QByteArray path;
    bool isDirectory = false;
    try {
        path = platform::CleanAbsolutePath(argument, callerDirectory);
        isDirectory = platform::IsDirectoryPath(path);
    } catch (const platform::Failure& failure) {
        return PathRejected(argument, failure);
    }
    // The window lists its directory and changes into it: it must allow both.
    const QByteArray directory = isDirectory ? path : ParentOf(path);
    try {
        platform::CheckDirectoryUsable(directory);
    } catch (const platform::Failure& failure) {
        // A file's own name would hide which directory could not be opened.
        return PathRejected(isDirectory ? argument : directory, failure);
    }
    CommandLine result;
    result.directory = directory;
    return result;
}

// Where an output option sends its bytes. Throws Failure for a path that names nothing.
OutputPlace PlaceOf(const QByteArray& value, const QByteArray& callerDirectory) {
    if (value == "-") {
        return OutputPlace{};
    }
    return OutputPlace{platform::CleanAbsolutePath(value, callerDirectory)};
}

} // namespace

QString ShownArgument(const QByteArray& argument) {
    return argument.isEmpty() ? QStringLiteral("''") : platform::ShownName(argument);
}

CommandLine ParseCommandLine(const QByteArrayList& arguments, const QByteArray& callerDirectory) {
    const std::vector<OptionSpec> options = AllOptions();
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
    if (given.IsSet("lang")) {
        const QByteArray value = given.Value("lang");
        if (value == "de") {
            result.language = Language::German;
        } else if (value == "en") {
            result.language = Language::English;
        } else {
            return UsageRejected(
                QStringLiteral("--lang takes de or en, not '%1'").arg(platform::ShownName(value)));
        }
    }

    const QByteArrayList& operands = parsed.operands;
    const bool headless = given.IsSet("listing") || given.IsSet("pdf");
    if (!headless) {
        QByteArrayList needing;
        if (given.IsSet("output")) {
            needing << "output";
        }
        for (const char* option : kShapeOptions) {
            if (given.IsSet(option)) {
                needing << option;
            }
        }
        for (const ListingOptionRow& row : kListingOptions) {
            if (given.IsSet(row.commandLineSwitch)) {
                needing << row.commandLineSwitch;
            }
        }
        if (!needing.isEmpty()) {
            return UsageRejected(QStringLiteral("--%1 needs --listing or --pdf")
                                     .arg(QString::fromLatin1(needing.first())));
        }
        if (operands.size() > 1) {
            return UsageRejected(
                QStringLiteral("only one directory can be given, not %1").arg(operands.size()));
        }
        if (operands.isEmpty()) {
            return result;
        }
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
            request.options.Set(row.option, !row.atStart);
        }
    }
    ListingShape& shape = request.shape;
    if (given.IsSet("format")) {
        const QByteArray value = given.Value("format");
        const std::optional<ListingFormat> format = ListingFormatNamed(value);
        if (!format) {
            return UsageRejected(
                QStringLiteral("--format takes text, tsv, csv, json or html, not '%1'")
                    .arg(platform::ShownName(value)));
        }
        shape.format = *format;
    }
    if (shape.format != ListingFormat::Text && given.IsSet("pdf")) {
        return UsageRejected(QStringLiteral("--pdf prints the text format only"));
    }
    shape.recursive = given.IsSet("recursive");
    shape.oneFileSystem = given.IsSet("one-file-system");
    shape.totals = given.IsSet("totals");
    if (shape.oneFileSystem && !shape.recursive) {
        return UsageRejected(QStringLiteral("--one-file-system needs --recursive"));
    }
    if (given.IsSet("max-depth")) {
        const QByteArray value = given.Value("max-depth");
        bool number = !value.isEmpty();
        for (const char c : value) {
            number = number && c >= '0' && c <= '9';
        }
        const qulonglong depth = number ? value.toULongLong(&number) : 0;
        if (!number || !shape.recursive) {
            return UsageRejected(
                number
                    ? QStringLiteral("--max-depth needs --recursive")
                    : QStringLiteral("--max-depth takes a number of levels (0 or more), not '%1'")
                          .arg(platform::ShownName(value)));
        }
        shape.filter.maxDepth = std::size_t(depth);
    }
    shape.filter.excluded = given.Values("exclude");
    shape.filter.dirsOnly = given.IsSet("dirs-only");
    // Text goes to standard output unless a file is named; there is none for a PDF alone.
    for (const auto& [option, place] :
         {std::pair{"output", &request.text}, std::pair{"pdf", &request.pdf}}) {
        if (given.IsSet(option)) {
            const QByteArray value = given.Value(option);
            try {
                *place = PlaceOf(value, callerDirectory);
            } catch (const platform::Failure& failure) {
                return PathRejected(value, failure);
            }
        }
    }
    if (!request.text && given.IsSet("listing")) {
        request.text = OutputPlace{};
    }
    if (request.text && request.pdf && request.text->IsStandardOutput() &&
        request.pdf->IsStandardOutput()) {
        return UsageRejected(
            QStringLiteral("the listing and the PDF cannot both go to standard output"));
    }
    // A directory that cannot be listed is told when its turn comes, and the others are listed
    // all the same, as find and ls go on.
    const QByteArrayList listed = operands.isEmpty() ? QByteArrayList{"."} : operands;
    for (const QByteArray& argument : listed) {
        QByteArray path;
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
               "Qt's own options (-style NAME, -platform NAME, -reverse, ...) are taken as every\n"
               "Qt program takes them; the window alone heeds them.\n"
               "\n"
               "Without a window:\n"
               "  --listing        write the listing of each DIRECTORY (the current directory\n"
               "                   when none is given) to standard output, as the window's\n"
               "                   copy button writes it: CR LF line ends, UTF-8\n"
               "  --output FILE    write the listing to FILE instead; the old FILE stays whole\n"
               "                   when the listing fails; a device or a pipe is written as it\n"
               "                   stands, and - is standard output\n"
               "  --pdf FILE       print the listing to a PDF file, as the print button would;\n"
               "                   - is standard output\n"
               "                   A FILE with several hard links keeps them all: it is written\n"
               "                   over in place once the whole listing is ready.\n"
               "  -R, --recursive  list every directory below each DIRECTORY too, depth first\n"
               "                   and in name order, each as one more listing; links to\n"
               "                   directories are listed but not entered, a directory reached\n"
               "                   twice is entered once, and one that cannot be read is named\n"
               "                   on standard error while the others are listed\n"
               "  --one-file-system  with --recursive, do not enter directories on other file\n"
               "                   systems (they are still listed)\n"
               "  --format FORMAT  text (the default: the window's text), or one record per\n"
               "                   entry: tsv (TAB-separated, LF rows; TAB, CR, LF and \\ in\n"
               "                   names written \\t, \\r, \\n, \\\\), csv (RFC 4180, CR LF rows)\n"
               "                   or json (JSON Lines); or html, one page to browse and search\n"
               "                   offline (the folder tree, each folder's entries with sizes\n"
               "                   and times and its totals with all below it, a search over\n"
               "                   every name, #q=TEXT in its address); --pdf prints text only\n"
               "                   On a terminal, control, bidi and zero-width characters in\n"
               "                   names are written \\uXXXX in tsv, csv and json.\n"
               "  --totals         after each listing, the number of directories and files and\n"
               "                   the sum of the files' sizes; with --recursive, also of all\n"
               "  --max-depth N    with --recursive, enter directories only N levels down: 0\n"
               "                   lists each DIRECTORY alone, 1 its sub-directories too, ...\n"
               "  --exclude PATTERN  leave out every entry whose name matches the shell\n"
               "                   pattern (* ? [...], as find -name matches), a directory\n"
               "                   with all below it; may be given again\n"
               "  --dirs-only      list directories alone\n"
               "\n"
               "Records (tsv and csv after a header row) hold every field, whatever the listing\n"
               "options below choose; the hidden and system filters still apply:\n"
               "  path, name       the entry's full path and its own name\n"
               "  kind             directory, file, link or other; a link is not followed\n"
               "  size             in bytes\n"
               "  created, accessed, modified\n"
               "                   ISO 8601 with the local offset, to the fraction of a second\n"
               "                   the file system keeps; empty (json: null) where not known\n"
               "  path_base64, name_base64\n"
               "                   the exact bytes of a path or name that is no UTF-8 (whose\n"
               "                   readable text shows U+FFFD for each wrong byte); otherwise\n"
               "                   empty (json: left out)\n"
               "With --totals, records of kind total (one per listing) and grand-total (with\n"
               "--recursive) carry the sum in size and the fields directories, files and\n"
               "size_text.\n"
               "\n"
               "Listing options (each a box of the window; the two filters are on at start):\n"
               "%1"
               "\n"
               "Exit status:\n"
               "  0  the window was closed, the listing was written, or help or version was\n"
               "     shown (also when the reader of the listing stopped reading early)\n"
               "  1  a directory cannot be opened or read (with --recursive: after the rest was\n"
               "     listed), a file in it cannot be examined, an output cannot be written, or\n"
               "     no display was found\n"
               "  2  the command line is wrong\n"
               "\n"
               "Examples:\n"
               "  quillon --listing --size --modified ~/Documents > documents.txt\n"
               "  quillon --pdf tree.pdf --recursive --path-header --totals ~/Photos\n"
               "  quillon --listing --format csv --recursive ~/Music > music.csv\n"
               "  quillon --listing --format json -R . | jq -r 'select(.size > 1e8) | .path'\n"
               "  quillon --listing --format tsv --totals /srv | tail -n 1\n"
               "  quillon --listing --format html -R --exclude .git /media/disk1 /media/disk2 \\\n"
               "      > catalogue.html\n"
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
