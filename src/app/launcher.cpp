// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/commandstart_p.h"
#include "app/startup.h"
#include "platform/direntries.h"
#include "platform/ownprogram.h"
#include "platform/standardstreams.h"
#include "shared/interfacetexts.h"

#include <QByteArrayList>

namespace quillon {
namespace {

// Where the window program is: beside this program in a build folder, or where the
// installation puts it, found from this program so that any prefix works.
QByteArrayList WindowProgramPlaces() {
    const QByteArray self = platform::OwnProgramPath();
    const QByteArray installed = QByteArrayLiteral(QUILLON_WINDOW_PROGRAM_INSTALLED);
    if (self.isEmpty()) {
        return {installed};
    }
    const QByteArray directory = self.left(self.lastIndexOf('/') + 1);
    return {directory + QUILLON_WINDOW_PROGRAM_NAME, directory + QUILLON_WINDOW_PROGRAM_FROM_BIN,
            installed};
}

// Becomes the window program with the same arguments and standard streams; returns only where
// it cannot be started.
int StartWindowProgram(const CommandLine&, const platform::StandardStreams& streams, char* argv[]) {
    const QByteArrayList places = WindowProgramPlaces();
    platform::CloseOpenedStandardStreams(streams);
    const platform::Failure failure = platform::ReplaceProcess(places, argv);
    Print(QStringLiteral("quillon: ") +
              LoadText("cli.error.windowprogram")
                  .arg(platform::ShownName(places.last()), failure.Description) +
              u'\n',
          stderr);
    return 1;
}

} // namespace

int RunCommand(int argc, char* argv[]) {
    return RunCommandLine(argc, argv, &StartWindowProgram);
}

} // namespace quillon
