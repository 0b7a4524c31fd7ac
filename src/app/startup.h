#pragma once

class QCoreApplication;

namespace quillon {

// Loads Qt's own translations for the interface language, so that standard dialogs and
// message-box buttons speak it too. Returns whether a translation was installed.
bool InstallQtTranslations(QCoreApplication& app);

// Starts the program: the main window, then the event loop until it is closed.
int Run(int argc, char* argv[]);

} // namespace quillon
