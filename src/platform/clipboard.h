// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace quillon::platform {

// The system clipboard.
struct Clipboard {
    // Removes every earlier content, in every format.
    static void Clear();
    // Replaces the content by the text, offered as plain text.
    static void SetText(const QString& text);
};

} // namespace quillon::platform
