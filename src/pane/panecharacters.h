// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

namespace quillon {

// The characters a user sees, as the caret steps over them: a letter with its combining accents,
// a pair outside the BMP, an emoji sequence. Both functions work on the text of one line,
// columns counting its UTF-16 units, and look only at the neighbourhood of the column, however
// long the line.

// The start of the character after the one at `column`; line.size() at most.
qsizetype NextCharacterStart(QStringView line, qsizetype column);

// The start of the character that ends at `column` (or holds it); 0 at least.
qsizetype PreviousCharacterStart(QStringView line, qsizetype column);

} // namespace quillon
