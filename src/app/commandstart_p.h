// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/commandline_p.h"
#include "platform/standardstreams.h"

namespace quillon {

// What a start does where the command line asks for the toolkit's GUI: the window, or a listing
// printed to a PDF. argv is the program's own.
using GuiStart = int (*)(const CommandLine& commandLine, const platform::StandardStreams& streams,
                         char* argv[]);

// Reads the command line and does what needs no GUI: help, version, a wrong command line and a
// listing of text, each in the language asked for. Everything else goes to gui. Returns the
// program's exit code.
int RunCommandLine(int argc, char* argv[], GuiStart gui);

// Standard error carries the program's own failures alone, one line each: the toolkit's notes
// about its environment (no runtime directory, say) would read as failures there.
void KeepToolkitNotesOffStandardError();

// Prints the text as the program's console output does.
void Print(const QString& text, std::FILE* stream);

} // namespace quillon
