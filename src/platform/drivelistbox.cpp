#include "platform/drivelistbox.h"

#include <QDir>

namespace quillon::platform {

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
    addItem(QDir::rootPath());
}

QString DriveListBox::Drive() const {
    return currentText();
}

} // namespace quillon::platform
