// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shared/programicon.h"

namespace quillon {

QIcon ProgramIcon() {
    // The same files the installation puts into the icon theme, built into the program.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1x%1/quillon.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace quillon
