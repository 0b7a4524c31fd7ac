// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/helptext_p.h"
#include "listing/listingoptions.h"
#include "listing/listingwithoutwindow.h"
#include "shared/interfacetexts.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <optional>

namespace quillon {

// What the program does once its arguments are read.
enum class StartAction { Start, Listing, Help, Version, Fail };

// Exit codes of a start that ends before the window opens.
inline constexpr int kExitOk = 0;
inline constexpr int kExitPathError = 1;
inline constexpr int kExitUsageError = 2;

// Where a listing without a window writes: standard output ("-" on the command line), or the
// path as the file system has it.
struct OutputPlace {
    QByteArray path;
    bool IsStandardOutput() const { return path.isEmpty(); }
};

// A listing without a window: the directories in order, the options as the window's boxes
// would be set, and where the text and the printed pages go.
struct ListingRequest {
    // Absolute paths as the file system has them, of any length, and each as it was given (for
    // what is said about one that cannot be listed).
    QByteArrayList directories;
    QByteArrayList givenDirectories;
    FixedListingOptions options;
    // The format, the walk below the directories and the totals.
    ListingShape shape;
    // None when only a PDF is asked for.
    std::optional<OutputPlace> text;
    std::optional<OutputPlace> pdf;
};

struct CommandLine {
    StartAction action = StartAction::Start;
    // The absolute directory to start in, as the file system has it; empty keeps the caller's
    // directory.
    QByteArray directory;
    ListingRequest listing;
    // The interface language when chosen on the command line.
    std::optional<Language> language;
    // Qt's own options, for the window's application object.
    QByteArrayList qtArguments;
    // Printed before the program ends: to standard output for Help and Version, to standard
    // error for Fail, one line each. Ends with a line break; empty for Start.
    QString message;
    int exitCode = kExitOk;
};

// Reads the program's arguments (the first one is the program's own name) as the bytes they
// are. Relative paths resolve against callerDirectory, which is empty where the caller's
// directory cannot be told (removed meanwhile). Looks at the file system to check the paths
// but changes nothing, so it runs before any application object exists.
CommandLine ParseCommandLine(const QByteArrayList& arguments, const QByteArray& callerDirectory);

// A path or name as the command line's messages show it: in one line, "''" for an empty one.
QString ShownArgument(const QByteArray& argument);

// The language --lang asks for, where it names one the program speaks: looked for before the
// rest is read, so that every message of the command line, the first one included, speaks it.
std::optional<Language> LanguageAsked(const QByteArrayList& arguments);

} // namespace quillon
