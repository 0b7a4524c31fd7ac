// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/commandstart_p.h"

#include "app/listingcommand_p.h"
#include "platform/currentdirectory.h"
#include "platform/direntries.h"
#include "platform/failure.h"
#include "shared/interfacetexts.h"

#include <QCoreApplication>

#include <cstdio>
#include <optional>

namespace quillon {

void Print(const QString& text, std::FILE* stream) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

void KeepToolkitNotesOffStandardError() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            platform::WriteStandardError(
                (QStringLiteral("quillon: ") + platform::ShownName(text) + u'\n').toLocal8Bit());
        }
    });
}

int RunCommandLine(int argc, char* argv[], GuiStart gui) {
    // Before anything opens a descriptor of its own.
    const platform::StandardStreams streams = platform::OpenClosedStandardStreams();
    // The arguments are taken as the bytes they are: a name that is no text in any encoding
    // still names its file.
    QByteArrayList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QByteArray(argv[i]));
    }
    QByteArray callerDirectory;
    try {
        callerDirectory = platform::EncodedCurrentDirectory();
    } catch (const platform::Failure&) {
        // Removed meanwhile: relative paths then name nothing; absolute ones still work.
    }
    // Every message from here on, the command line's own included, speaks the language asked for.
    if (const std::optional<Language> language = LanguageAsked(arguments)) {
        SetInterfaceLanguage(*language);
    }
    const CommandLine commandLine = ParseCommandLine(arguments, callerDirectory);
    switch (commandLine.action) {
    case StartAction::Help:
    case StartAction::Version:
        Print(commandLine.message, stdout);
        return commandLine.exitCode;
    case StartAction::Fail:
        Print(commandLine.message, stderr);
        return commandLine.exitCode;
    case StartAction::Listing:
        if (!commandLine.listing.pdf) {
            // A listing of text needs no display and no GUI; the toolkit sees the program's
            // name alone, Qt's own options being the window's.
            KeepToolkitNotesOffStandardError();
            int qtArgc = 1;
            QCoreApplication app(qtArgc, argv);
            // The listing's own texts (the totals, the messages) speak the language the
            // window would.
            InstallTranslations(app);
            return RunListingCommand(commandLine.listing, streams, nullptr);
        }
        break;
    case StartAction::Start:
        break;
    }
    return gui(commandLine, streams, argv);
}

} // namespace quillon
