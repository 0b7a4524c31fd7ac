// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace quillon {

class RichTextPane;

// SaveFile's plain-text format, the only one it writes.
constexpr int rtfText = 1;

// Writes the pane's text to the file at path, replacing an existing file. The text goes as it
// stands (CR LF kept), in UTF-8; a lone half of a surrogate pair is written as U+FFFD. It is
// written beside the target under a temporary name that takes the place of the old file only once
// all of it is written, so a failed save leaves an existing file as it was. Failures throw
// platform::Failure.
void SaveFile(const RichTextPane& pane, const QString& path, int format);

} // namespace quillon
