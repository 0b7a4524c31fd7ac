// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/listingoptions.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quillon {

// The program's name as its messages begin with it and its help calls it.
inline constexpr auto kProgramName = "quillon";

// When an option may be given: in a start that opens the window, in one that lists without a
// window (--listing or --pdf), or both.
enum OptionMode : unsigned {
    kWindowMode = 1U << 0U,
    kListingMode = 1U << 1U,
    kEveryMode = kWindowMode | kListingMode,
};

// What the shells offer for an option's value.
enum class ValueCompletion {
    None,     // no value, or one of the user's own (a number, a pattern): nothing is offered
    File,     // any file name
    Format,   // a word of the format table (listing/listingformat.h)
    Language, // a language the command line takes (kLanguageWords)
};

// One option of the command line: its long name ("listing"), its one-letter name, the
// catalogue message of its value's name in the help (none for a switch), the catalogue message
// of its help line, the modes it applies to and what the shells complete its value with. The
// parser, the help, the man page (written from the help) and both shell completions are made
// from these rows.
struct CommandOption {
    const char* name;
    char letter = 0;
    const char* valueNameId = nullptr;
    const char* helpId = nullptr;
    unsigned modes = kEveryMode;
    ValueCompletion completion = ValueCompletion::None;

    bool TakesValue() const { return valueNameId != nullptr; }
};

// The values of --lang, in the order the help and the completions give them.
inline constexpr const char* kLanguageWords[] = {"de", "en"};

// The options besides the listing options' switches, in the order of the help: those of every
// start first, then those of a listing without a window. A new option is a row here, its help
// line (and its value's name) in each catalogue, and what it does where commandline.cpp reads
// the rows.
inline constexpr CommandOption kOptionTable[] = {
    {"help", 'h', nullptr, "cli.option.help"},
    {"version", 'v', nullptr, "cli.option.version"},
    {"lang", 0, "cli.value.language", "cli.option.lang", kEveryMode, ValueCompletion::Language},
    {"listing", 0, nullptr, "cli.option.listing", kListingMode},
    {"output", 0, "cli.value.file", "cli.option.output", kListingMode, ValueCompletion::File},
    {"pdf", 0, "cli.value.file", "cli.option.pdf", kListingMode, ValueCompletion::File},
    {"recursive", 'R', nullptr, "cli.option.recursive", kListingMode},
    {"one-file-system", 0, nullptr, "cli.option.one-file-system", kListingMode},
    {"format", 0, "cli.value.format", "cli.option.format", kListingMode, ValueCompletion::Format},
    {"totals", 0, nullptr, "cli.option.totals", kListingMode},
    {"max-depth", 0, "cli.value.number", "cli.option.max-depth", kListingMode},
    {"exclude", 0, "cli.value.pattern", "cli.option.exclude", kListingMode},
    {"dirs-only", 0, nullptr, "cli.option.dirs-only", kListingMode},
};

// The row of a listing option's switch: a listing-only switch that turns its box from its
// state at start to the other one.
CommandOption ListingOptionSwitch(const ListingOptionRow& row);

// Every option the command line takes: the table's, then one switch per listing option.
std::vector<CommandOption> CommandOptions();

// The words the shells offer for an option's value; empty for a file or no value.
QStringList CompletionWords(const CommandOption& row);

// A problem with the command line as its message says it: with where to read how it goes.
QString SeeHelp(const QString& problem);

// The option as the help spells it: "-R, --recursive", "--output FILE".
QString SpelledOption(const CommandOption& row);

} // namespace quillon
