#include "shared/accessibleinterface.h"

#include <QAccessible>

namespace quillon {

void RenewAccessibleInterface(QObject& object) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&object)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

} // namespace quillon
