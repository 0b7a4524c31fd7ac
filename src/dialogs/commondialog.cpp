// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/commondialog.h"
#include "dialogs/portalsavedialog_p.h"
#include "dialogs/savedialog_p.h"
#include "platform/failure.h"

#include <QApplication>

namespace quillon::dialogs {
namespace {

// Runs our own dialog modally over the active window; anything but acceptance is treated as a
// cancel.
std::optional<QString> ShowOwnSaveDialog(const SaveDialogSetup& setup) {
    SaveDialog dialog(setup.Directory, setup.NameFilters, setup.FileName,
                      QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.ChosenPath();
}

// The desktop's dialog where the session has one, else ours. Off screen nobody could answer
// another program's window, so there it is always ours.
std::optional<QString> ShowSaveDialog(const SaveDialogSetup& setup) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen") &&
        PortalFileChooserAvailable()) {
        const PortalAnswer answer = AskPortalToSave(setup, QApplication::activeWindow());
        switch (answer.kind) {
        case PortalAnswer::Kind::Chosen:
            return answer.path;
        case PortalAnswer::Kind::Cancelled:
            return std::nullopt;
        // Failed falls through to our own dialog, so the user is still asked for a name; only
        // Cancelled ends without a path.
        case PortalAnswer::Kind::Failed:
            break;
        }
    }
    return ShowOwnSaveDialog(setup);
}

} // namespace

QStringList NameFiltersFromFilter(const QString& filter) {
    QStringList nameFilters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Reads the parts two at a time, so a trailing description with no patterns is dropped.
    // Example: "Text|*.txt;*.asc" gives "Text (*.txt *.asc)", while "Text (*.txt)|*.txt" is kept
    // as it stands.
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

QStringList PatternsOfNameFilter(const QString& nameFilter) {
    const qsizetype open = nameFilter.lastIndexOf(u'(');
    const qsizetype close = nameFilter.lastIndexOf(u')');
    // With no brackets, or a ")" before the last "(", every file matches. Example: "Text (*.txt
    // *.asc)" gives "*.txt" and "*.asc".
    if (open < 0 || close < open) {
        return {QStringLiteral("*")};
    }
    return nameFilter.mid(open + 1, close - open - 1).split(u' ', Qt::SkipEmptyParts);
}

Replaceable<SaveDialogHandler>& SaveDialogService() {
    // A function-local static, so every caller shares one handler, built on first use.
    static Replaceable<SaveDialogHandler> service;
    return service;
}

void CommonDialog::ShowSave() {
    const SaveDialogSetup setup{InitDir, NameFiltersFromFilter(Filter), FileName};
    const SaveDialogHandler& answer = SaveDialogService().Current();
    // A handler that a test has set replaces any dialog; with none set, the portal or our own
    // dialog is shown.
    const std::optional<QString> chosen = answer ? answer(setup) : ShowSaveDialog(setup);
    if (!chosen) {
        // On a cancel FileName keeps its old value, and callers see the cancel as this Failure.
        throw platform::Failure{platform::failure::CancelError,
                                QStringLiteral("Cancel was selected.")};
    }
    FileName = *chosen;
}

} // namespace quillon::dialogs
