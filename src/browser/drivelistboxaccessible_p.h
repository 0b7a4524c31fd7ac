// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace quillon {

// The drive box as a screen reader sees it: a combo box that shows its volume as its name and
// value, is labelled by its caption (the label whose buddy it is), can be expanded, and has its
// pop-up list as its child, whose current item is the volume shown, and the actions that open
// and close that list.
class DriveListBoxAccessible : public QAccessibleWidget {
public:
    explicit DriveListBoxAccessible(QComboBox* box);

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QComboBox* Box() const;
};

// Makes every drive box answer through DriveListBoxAccessible; done once per process.
void InstallDriveListBoxAccessibility();

} // namespace quillon
