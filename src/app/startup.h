#pragma once

namespace quillon {

// Starts the program: the main window, then the event loop until it is closed.
int Run(int argc, char* argv[]);

} // namespace quillon
