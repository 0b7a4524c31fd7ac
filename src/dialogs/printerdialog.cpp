#include "dialogs/commondialog.h"
#include "platform/failure.h"
#include "platform/printer.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace quillon::platform {
namespace {

PrinterDialogHandler& Handler() {
    static PrinterDialogHandler handler;
    return handler;
}

} // namespace

void SetPrinterDialogHandler(PrinterDialogHandler handler) {
    Handler() = std::move(handler);
}

void CommonDialog::ShowPrinter() {
    QPrinter& printer = CurrentPrinter();
    bool accepted = false;
    if (Handler()) {
        accepted = Handler()(printer);
    } else {
        // The dialog sets up the current printer itself, so the printer chosen there is the
        // one the document is drawn on.
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted) {
        throw Failure{failure::CancelError, QStringLiteral("Cancel was selected.")};
    }
}

} // namespace quillon::platform
