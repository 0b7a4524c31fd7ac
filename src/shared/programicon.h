// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

namespace quillon {

// The program's icon, the folder and quill the desktop shows for it (data/icons), at every size
// it is drawn in, so a window, a task bar and a screen at twice the scale each get a sharp one.
QIcon ProgramIcon();

} // namespace quillon
