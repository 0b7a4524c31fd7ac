#pragma once

#include <QComboBox>

namespace quillon::platform {

// The drive selector: one entry per mounted volume, shown as its mount path and its label where
// it has one. Drive() is the mount path of the chosen entry.
class DriveListBox : public QComboBox {
    Q_OBJECT

public:
    explicit DriveListBox(QWidget* parent = nullptr);

    QString Drive() const;
    // Reads the mounted volumes again; the chosen entry stays chosen while it is mounted, else
    // the volume of the current directory is chosen.
    void RefreshVolumes();

protected:
    // Volumes come and go (a stick is plugged in): the list is read anew each time it opens.
    void showPopup() override;
};

} // namespace quillon::platform
