#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace quillon {

// The drive box as a screen reader sees it: a combo box named by its label, as every other
// control is, with the volume it shows as its value, its pop-up list as its child and the
// actions that open and close that list. Qt's own combo box interface names the box by the
// value it shows on Linux, so a reader announced "/" and nothing said what the box is for.
class DriveListBoxAccessible : public QAccessibleWidget {
public:
    explicit DriveListBoxAccessible(QComboBox* box);

    QString text(QAccessible::Text type) const override;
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
