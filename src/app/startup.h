// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace quillon {

// The window program: reads the command line and does what it asks, the main window with its
// event loop until it is closed included.
int Run(int argc, char* argv[]);

// The command `quillon`: does what needs no GUI itself (help, version, a wrong command line, a
// listing of text) and hands everything else over to the window program, so that those load
// none of the GUI's libraries.
int RunCommand(int argc, char* argv[]);

} // namespace quillon
