/*
 * Runs the save dialog for CommonDialog. ShowSave turns the Filter string into Qt name filters and
 * builds a SaveDialogSetup. It hands the setup to the handler installed by SetSaveDialogHandler,
 * or to a QFileDialog when none is installed. The handler lives in a function-local static, so it
 * lasts for the whole process, and replacing it changes every later ShowSave. A cancelled or empty
 * choice throws Failure with CancelError and leaves FileName unchanged.
 */
#include "platform/commondialog.h"
#include "platform/failure.h"

#include <QApplication>
#include <QFileDialog>

namespace quillon::platform {
namespace {

SaveDialogHandler& Handler() {
    static SaveDialogHandler handler;
    return handler;
}

std::optional<QString> ShowQtSaveDialog(const SaveDialogSetup& setup) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Replacing an existing file without asking is what the save command means to do.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!setup.NameFilters.isEmpty()) {
        dialog.setNameFilters(setup.NameFilters);
    }
    if (!setup.Directory.isEmpty()) {
        dialog.setDirectory(setup.Directory);
    }
    if (!setup.FileName.isEmpty()) {
        dialog.selectFile(setup.FileName);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen.first();
}

} // namespace

QStringList NameFiltersFromFilter(const QString& filter) {
    QStringList nameFilters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts are read in description/pattern pairs, and a trailing odd part is dropped:
    // "Text|*.txt;*.log" gives "Text (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString patterns =
            parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        const QString bracketed = QLatin1Char('(') + patterns + QLatin1Char(')');
        // The dialog reads the patterns from the last brackets; a description that already
        // shows them needs no second copy.
        if (description.endsWith(bracketed)) {
            nameFilters << description;
        } else {
            nameFilters << description + QLatin1Char(' ') + bracketed;
        }
    }
    return nameFilters;
}

void SetSaveDialogHandler(SaveDialogHandler handler) {
    Handler() = std::move(handler);
}

void CommonDialog::ShowSave() {
    const SaveDialogSetup setup{InitDir, NameFiltersFromFilter(Filter), FileName};
    // A default-constructed std::function tests false, so without an installed handler the Qt
    // dialog is shown.
    const std::optional<QString> chosen = Handler() ? Handler()(setup) : ShowQtSaveDialog(setup);
    if (!chosen) {
        throw Failure{failure::CancelError, QStringLiteral("Cancel was selected.")};
    }
    FileName = *chosen;
}

} // namespace quillon::platform
