// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shared/replaceable.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;

namespace quillon::dialogs {

// The main window's common dialog: a save dialog and a printer dialog. Its settings last for
// the life of the window. A cancelled dialog throws Failure with failure::CancelError.
class CommonDialog {
public:
    QString InitDir;
    // "description|pattern" pairs joined by "|".
    QString Filter;
    // The full path of the last chosen file; kept from one dialog to the next.
    QString FileName;

    // What the printer dialog offers besides every page and a page range: the page that holds
    // the caret, and the selection. A choice not offered is not kept from an earlier print.
    bool PrinterOffersCurrentPage = false;
    bool PrinterOffersSelection = false;

    // Shows the modal save dialog; on success FileName holds the chosen path.
    void ShowSave();
    // Shows the modal printer dialog on the current printer, which keeps what was chosen.
    void ShowPrinter();
};

// What the save dialog is opened with. It asks no overwrite question and appends no extension.
struct SaveDialogSetup {
    QString Directory;
    // In the file dialog's own form, "description (pattern pattern)".
    QStringList NameFilters;
    // The name the dialog starts with; empty for none.
    QString FileName;
};

// Turns "description|pattern|description|pattern" into the file dialog's name filters. Several
// patterns of one type are separated by ";" in the pattern part.
QStringList NameFiltersFromFilter(const QString& filter);
// The patterns of one name filter: those in its last brackets; "*" where it has none.
QStringList PatternsOfNameFilter(const QString& nameFilter);

// Tests answer the save dialog instead of showing it: the handler returns the chosen full path,
// or nothing for a cancelled dialog.
using SaveDialogHandler = std::function<std::optional<QString>(const SaveDialogSetup& setup)>;
Replaceable<SaveDialogHandler>& SaveDialogService();

// Tests answer the printer dialog instead of showing it: the handler gets the current printer
// to set up and returns false for a cancelled dialog.
using PrinterDialogHandler = std::function<bool(QPrinter& printer)>;
Replaceable<PrinterDialogHandler>& PrinterDialogService();

} // namespace quillon::dialogs
