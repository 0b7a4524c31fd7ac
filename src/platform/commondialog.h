#pragma once

#include <QString>

#include <functional>

namespace quillon::platform {

// The main window's common dialog: a save dialog and a printer dialog. Its settings last for
// the life of the window. A cancelled dialog throws Failure with failure::CancelError.
class CommonDialog {
public:
    QString InitDir;
    // "description|pattern" pairs joined by "|".
    QString Filter;
    // The full path of the last chosen file; kept from one dialog to the next.
    QString FileName;

    // Shows the modal save dialog; on success FileName holds the chosen path.
    void ShowSave();
    // Shows the modal printer dialog.
    void ShowPrinter();
};

} // namespace quillon::platform
