#pragma once

#include "listing/listingoptions.h"
#include "shared/interfacetexts.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quillon {

// What the program does once its arguments are read.
enum class StartAction { Start, Listing, Help, Version, Fail };

// Exit codes of a start that ends before the window opens.
inline constexpr int kExitOk = 0;
inline constexpr int kExitPathError = 1;
inline constexpr int kExitUsageError = 2;

// A listing without a window: the directories in order, the options as the window's boxes
// would be set, and where the text goes.
struct ListingRequest {
    QStringList directories;
    FixedListingOptions options;
    // Standard output unless a file is named; no text at all for a PDF alone.
    bool writeText = true;
    QString outputFile;
    QString pdfFile;
};

struct CommandLine {
    StartAction action = StartAction::Start;
    // The absolute directory to start in; empty keeps the caller's directory.
    QString directory;
    ListingRequest listing;
    // The interface language when chosen on the command line.
    std::optional<Language> language;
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
