// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QLabel;

namespace quillon {

// The about window's web address as a screen reader needs it: a link, whose press follows it as
// a click on the label does.
void ExposeAsLink(QLabel& label);

} // namespace quillon
