/*
 * Lists the offered volumes in a combo box, storing each volume's mount path as the item data and
 * showing its label beside it when it has one. The list is rebuilt when the widget is built and
 * each time the popup opens. A choice is kept across rebuilds while its volume is still mounted.
 */
#include "platform/drivelistbox.h"

#include "platform/drives.h"
#include "platform/failure.h"

namespace quillon::platform {

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
    RefreshVolumes();
}

QString DriveListBox::Drive() const {
    return currentData().toString();
}

void DriveListBox::RefreshVolumes() {
    // Read before clear(), which empties the current item data.
    const QString chosen = Drive();
    const std::vector<Volume> volumes = OfferedVolumes(MountTable());
    clear();
    for (const Volume& volume : volumes) {
        const QString text = volume.label.isEmpty()
                                 ? volume.root
                                 : volume.root + QStringLiteral("  [") + volume.label + u']';
        addItem(text, volume.root);
    }
    int index = chosen.isEmpty() ? -1 : findData(chosen);
    if (index < 0) {
        try {
            index = findData(VolumeOf(CurrentDirectory(), volumes));
        } catch (const Failure&) {
            index = findData(QStringLiteral("/"));
        }
    }
    // findData gives -1 when no item matches, for instance when VolumeOf returned an empty path or
    // "/" is not offered, so the first entry is chosen then.
    setCurrentIndex(std::max(index, 0));
}

void DriveListBox::showPopup() {
    RefreshVolumes();
    QComboBox::showPopup();
}

} // namespace quillon::platform
