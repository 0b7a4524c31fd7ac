// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/commondialog.h"
#include "platform/failure.h"
#include "platform/printer.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace quillon::dialogs {

Replaceable<PrinterDialogHandler>& PrinterDialogService() {
    static Replaceable<PrinterDialogHandler> service;
    return service;
}

void CommonDialog::ShowPrinter() {
    QPrinter& printer = platform::CurrentPrinter();
    if ((printer.printRange() == QPrinter::CurrentPage && !PrinterOffersCurrentPage) ||
        (printer.printRange() == QPrinter::Selection && !PrinterOffersSelection)) {
        printer.setPrintRange(QPrinter::AllPages);
    }
    bool accepted = false;
    if (const PrinterDialogHandler& answer = PrinterDialogService().Current()) {
        accepted = answer(printer);
    } else {
        // The dialog sets up the current printer itself, so the printer chosen there is the
        // one the document is drawn on.
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, PrinterOffersCurrentPage);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, PrinterOffersSelection);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted) {
        throw platform::Failure{platform::failure::CancelError,
                                QStringLiteral("Cancel was selected.")};
    }
}

} // namespace quillon::dialogs
