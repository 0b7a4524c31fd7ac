// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "output/panecommands.h"

#include "dialogs/commondialog.h"
#include "pane/panecopy.h"
#include "pane/panesave.h"
#include "pane/richtextpane.h"
#include "platform/clipboard.h"
#include "platform/currentdirectory.h"
#include "platform/failure.h"
#include "platform/msgbox.h"
#include "shared/interfacetexts.h"

namespace quillon {

void ClearPane(RichTextPane& pane) {
    pane.SetText(QString());
}

// The clipboard is emptied first, then the whole text is selected and copied; the caret ends at
// the start.
void PaneToClipboard(RichTextPane& pane) {
    platform::Clipboard::Clear();
    pane.SetSelStart(0);
    // The text length is narrowed to int, the type the selection length takes.
    pane.SetSelLength(static_cast<int>(pane.TextLength()));
    platform::Clipboard::SetText(pane.Text());
    pane.SetSelStart(0);
}

// The save works on the scratch copy, not on the pane itself; the dialog opens in the current
// directory and offers text files.
void SavePane(const RichTextPane& pane, RichTextPane& copy, dialogs::CommonDialog& dialog) {
    try {
        PaneCopy(pane, copy);
        dialog.InitDir = platform::CurrentDirectory();
        dialog.Filter = LoadResString(TextId::TextFiles) + QStringLiteral(" (*.txt)|*.txt");
        dialog.ShowSave();
        SaveFile(copy, dialog.FileName, rtfText);
    } catch (const platform::Failure& failure) {
        // A cancelled dialog arrives as a Failure with CancelError and ends the command without a
        // message.
        if (failure.Number == platform::failure::CancelError) {
            return;
        }
        // Any other failure of the copy, dialog or save shows its number and description below the
        // save-failed text, with the dialog's file name in the title.
        platform::MsgBox(LoadResString(TextId::SaveFailed) + QStringLiteral("\r\n\r\n") +
                             QString::number(failure.Number) + QStringLiteral(": ") +
                             failure.Description,
                         platform::vbExclamation,
                         LoadResString(TextId::SaveOf) + QLatin1Char(' ') + dialog.FileName +
                             QLatin1Char(' ') + LoadResString(TextId::SaveOfFailed));
    }
}

} // namespace quillon
