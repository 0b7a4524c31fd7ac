// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace quillon {

class RichTextPane;

// Puts the visible pane's plain text into the scratch pane that saving and printing work on.
void PaneCopy(const RichTextPane& visible, RichTextPane& copy);

} // namespace quillon
