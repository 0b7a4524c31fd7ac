// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/drivelistboxaccessible_p.h"

#include "browser/drivelistbox.h"

#include <QAbstractItemView>
#include <QKeySequence>

namespace quillon {
namespace {

// Like the file list's factory, this answers only for a DriveListBox asked for under its own class
// name, and returns null otherwise.
QAccessibleInterface* DriveListBoxFactory(const QString& key, QObject* object) {
    auto* box = qobject_cast<DriveListBox*>(object);
    if (box != nullptr && key == QLatin1String(DriveListBox::staticMetaObject.className())) {
        return new DriveListBoxAccessible(box);
    }
    return nullptr;
}

} // namespace

// The static's initialiser runs once, so the factory is installed once however many boxes are
// made.
void InstallDriveListBoxAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(DriveListBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

DriveListBoxAccessible::DriveListBoxAccessible(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox) {}

QComboBox* DriveListBoxAccessible::Box() const {
    return static_cast<QComboBox*>(widget());
}

// Name and Value are both the shown text, such as a mount path followed by its label in brackets.
QString DriveListBoxAccessible::text(QAccessible::Text type) const {
    switch (type) {
    case QAccessible::Name:
    case QAccessible::Value:
        return Box()->currentText();
    case QAccessible::Accelerator:
        // The key that opens the list.
        return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
    default:
        return QAccessibleWidget::text(type);
    }
}

// Expanded follows whether the pop-up view is visible at the moment; collapsed is always its
// opposite.
QAccessible::State DriveListBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = Box()->view()->isVisible();
    state.collapsed = !state.expanded;
    state.hasPopup = true;
    return state;
}

int DriveListBoxAccessible::childCount() const {
    return 1;
}

// The box has exactly one child, the interface of its pop-up view, at index 0.
QAccessibleInterface* DriveListBoxAccessible::child(int index) const {
    return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
}

int DriveListBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child != nullptr && child->object() == Box()->view() ? 0 : -1;
}

QAccessibleInterface* DriveListBoxAccessible::childAt(int /*x*/, int /*y*/) const {
    // The pop-up list is a window of its own, never a point within the box.
    return nullptr;
}

QStringList DriveListBoxAccessible::actionNames() const {
    return {showMenuAction(), pressAction()};
}

// Both actions toggle the pop-up. showPopup is virtual, so a DriveListBox reads its volumes again
// as the list opens. Any other action name is ignored.
void DriveListBoxAccessible::doAction(const QString& actionName) {
    if (actionName != showMenuAction() && actionName != pressAction()) {
        return;
    }
    if (Box()->view()->isVisible()) {
        Box()->hidePopup();
    } else {
        Box()->showPopup();
    }
}

// Neither action reports a key binding.
QStringList DriveListBoxAccessible::keyBindingsForAction(const QString& /*actionName*/) const {
    return {};
}

} // namespace quillon
