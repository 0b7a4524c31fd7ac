// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/panecopy.h"

#include "pane/richtextpane.h"

namespace quillon {

void PaneCopy(const RichTextPane& visible, RichTextPane& copy) {
    // The copy's whole text is selected and then emptied before the visible pane's text is set, so
    // the copy starts from no text.
    copy.SetSelStart(0);
    copy.SetSelLength(static_cast<int>(copy.TextLength()));
    copy.SetText(QString());
    copy.SetText(visible.Text());
}

} // namespace quillon
