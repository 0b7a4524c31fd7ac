// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line as the program reads it. Input: the arguments, each ended by a NUL byte (the
// last may go without), any bytes at all. Checks that the arguments sort the same way again once
// written out in their plain form, that operands and values keep their bytes, and that whatever
// the command line says is one line.

#include "app/argumentparser_p.h"
#include "app/commandline_p.h"
#include "app/optiontable_p.h"

#include <QByteArrayList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The program's own options: switches, one-letter ones and options with values.
const std::vector<quillon::CommandOption> kOptions = quillon::CommandOptions();

[[noreturn]] void Fail(const char* what, const QByteArrayList& arguments) {
    std::fprintf(stderr, "%s; arguments:", what);
    for (const QByteArray& argument : arguments) {
        std::fprintf(stderr, " [%s]", argument.toHex().constData());
    }
    std::fprintf(stderr, "\n");
    std::abort();
}

bool SameParse(const quillon::ParsedArguments& a, const quillon::ParsedArguments& b) {
    if (a.options.size() != b.options.size() || a.operands != b.operands ||
        a.qtArguments != b.qtArguments || a.error != b.error) {
        return false;
    }
    for (std::size_t i = 0; i < a.options.size(); ++i) {
        if (a.options[i].name != b.options[i].name || a.options[i].value != b.options[i].value) {
            return false;
        }
    }
    return true;
}

// The plain form: each option spelt out long with its value after it, Qt's as Qt reads them,
// then "--" and the operands.
QByteArrayList PlainForm(const quillon::ParsedArguments& parsed) {
    QByteArrayList plain;
    for (const quillon::GivenOption& option : parsed.options) {
        plain << "--" + option.name;
        if (option.value) {
            plain << *option.value;
        }
    }
    plain << parsed.qtArguments << "--" << parsed.operands;
    return plain;
}

// One line: no control character but the line break that ends it.
bool OneLine(const QString& message) {
    for (qsizetype i = 0; i < message.size(); ++i) {
        const char16_t c = message[i].unicode();
        if ((c < 0x20 || c == 0x7f) && !(c == u'\n' && i == message.size() - 1)) {
            return false;
        }
    }
    return true;
}

bool IsSubsequence(const QByteArrayList& part, const QByteArrayList& whole) {
    qsizetype at = 0;
    for (const QByteArray& item : part) {
        while (at < whole.size() && whole[at] != item) {
            ++at;
        }
        if (at++ >= whole.size()) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArrayList arguments =
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\0');
    if (!arguments.isEmpty() && arguments.last().isEmpty()) {
        arguments.removeLast();
    }

    const quillon::ParsedArguments parsed = quillon::ParseArguments(arguments, kOptions);
    if (!parsed.error.isEmpty()) {
        if (!OneLine(parsed.error) || parsed.error.contains(u'\n')) {
            Fail("an error is more than one line", arguments);
        }
    } else {
        if (!SameParse(quillon::ParseArguments(PlainForm(parsed), kOptions), parsed)) {
            Fail("the plain form reads otherwise", arguments);
        }
        if (!IsSubsequence(parsed.operands, arguments)) {
            Fail("an operand is not an argument as given", arguments);
        }
    }

    // The whole command line, with paths that are looked up but never changed: relative ones
    // from a directory that is not there.
    const quillon::CommandLine commandLine = quillon::ParseCommandLine(
        QByteArrayList{"quillon"} + arguments, "/nonexistent/quillon-fuzz");
    switch (commandLine.action) {
    case quillon::StartAction::Fail:
        if (!commandLine.message.startsWith(QLatin1String("quillon: ")) ||
            !commandLine.message.endsWith(u'\n') || !OneLine(commandLine.message) ||
            (commandLine.exitCode != quillon::kExitPathError &&
             commandLine.exitCode != quillon::kExitUsageError)) {
            Fail("a failure is not one line with its exit code", arguments);
        }
        break;
    case quillon::StartAction::Help:
    case quillon::StartAction::Version:
        if (commandLine.exitCode != quillon::kExitOk || commandLine.message.isEmpty()) {
            Fail("help or version without its text", arguments);
        }
        break;
    case quillon::StartAction::Start:
    case quillon::StartAction::Listing:
        if (!commandLine.message.isEmpty() || commandLine.exitCode != quillon::kExitOk) {
            Fail("a start with a message", arguments);
        }
        if (commandLine.listing.directories.size() != commandLine.listing.givenDirectories.size()) {
            Fail("a directory listed without the words that gave it", arguments);
        }
        for (const QByteArray& directory : commandLine.listing.directories) {
            // A word that names nothing (empty, or relative to a directory gone) stays empty:
            // its turn in the listing says so, and the others are listed.
            if (directory.isEmpty()) {
                continue;
            }
            if (!directory.startsWith('/') || directory.contains("//") ||
                directory.contains("/./") || directory.contains("/../") ||
                directory.endsWith("/.") || directory.endsWith("/..") ||
                (directory.size() > 1 && directory.endsWith('/'))) {
                Fail("a directory is not a clean absolute path", arguments);
            }
        }
        break;
    }
    return 0;
}
