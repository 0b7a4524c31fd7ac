// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace quillon {

class RichTextPane;
namespace dialogs {
class CommonDialog;
}

// Empties the pane.
void ClearPane(RichTextPane& pane);
// Puts the pane's whole text on the clipboard as plain text, every earlier content gone; the
// caret goes to the start with nothing selected.
void PaneToClipboard(RichTextPane& pane);
// Copies the pane into the scratch pane and saves that under the name chosen in the dialog. A
// cancelled dialog ends it silently; any other failure is shown in one message box.
void SavePane(const RichTextPane& pane, RichTextPane& copy, dialogs::CommonDialog& dialog);

} // namespace quillon
