#include "output/panecommands.h"

#include "app/form1.h"
#include "app/interfacetexts.h"
#include "pane/panecopy.h"
#include "pane/panesave.h"
#include "pane/richtextpane.h"
#include "platform/clipboard.h"
#include "platform/drives.h"
#include "platform/failure.h"
#include "platform/msgbox.h"

namespace quillon {

void ClearPane(Form1& form) {
    form.txtVerzeichnisse->SetText(QString());
}

void PaneToClipboard(Form1& form) {
    RichTextPane& pane = *form.txtVerzeichnisse;
    platform::Clipboard::Clear();
    pane.SetSelStart(0);
    pane.SetSelLength(static_cast<int>(pane.TextLength()));
    platform::Clipboard::SetText(pane.Text());
    pane.SetSelStart(0);
}

void SavePane(Form1& form) {
    platform::CommonDialog& dialog = form.cdlg1;
    try {
        PaneCopy(*form.txtVerzeichnisse, *form.txtVerzeichnisseCopy);
        dialog.InitDir = platform::CurrentDirectory();
        dialog.Filter = LoadResString(108) + QStringLiteral(" (*.txt)|*.txt");
        dialog.ShowSave();
        SaveFile(*form.txtVerzeichnisseCopy, dialog.FileName, rtfText);
    } catch (const platform::Failure& failure) {
        if (failure.Number == platform::failure::CancelError) {
            return;
        }
        platform::MsgBox(LoadResString(109) + QStringLiteral("\r\n\r\n") +
                             QString::number(failure.Number) + QStringLiteral(": ") +
                             failure.Description,
                         platform::vbExclamation,
                         LoadResString(110) + QLatin1Char(' ') + dialog.FileName +
                             QLatin1Char(' ') + LoadResString(111));
    }
}

} // namespace quillon
