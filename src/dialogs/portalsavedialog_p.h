// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dialogs/commondialog.h"

#include <QString>
#include <QVariantMap>

class QWidget;

namespace quillon::dialogs {

// The desktop's own save dialog, reached through the XDG desktop portal's file chooser: the
// dialog of GNOME, KDE and the others, and the one way out of a sandbox. It is handed the
// start folder, the start name and the one file type, and asked to add nothing to the name;
// whether it asks before replacing a file is the desktop's.
struct PortalAnswer {
    enum class Kind {
        Chosen,    // path holds the chosen file
        Cancelled, // the user closed the dialog without a name
        Failed,    // no dialog came: the portal refused or vanished
    };
    Kind kind = Kind::Failed;
    QString path;
};

// Whether the session bus has a portal whose file chooser answers. Asked anew each time: it is
// one short call, and a portal can start or stop while the program runs.
bool PortalFileChooserAvailable();

// Shows the portal's save dialog and waits for its answer with the event loop running, while
// the parent's window takes no input, as under any modal dialog.
PortalAnswer AskPortalToSave(const SaveDialogSetup& setup, QWidget* parent);

} // namespace quillon::dialogs
