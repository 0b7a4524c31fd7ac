// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shared/accessibleinterface.h"

#include <QAccessible>

namespace quillon {

void RenewAccessibleInterface(QObject& object) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&object)) {
        // Deleting the interface by its unique id drops what Qt holds for the object, so the next
        // query asks the factories again.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

} // namespace quillon
