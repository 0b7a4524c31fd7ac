// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/volumes.h"

#include <QComboBox>

#include <vector>

namespace quillon {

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
    // Shows the volume that holds the current directory (the root when it cannot be read).
    void ShowCurrentVolume();

    // Makes the chosen volume current: the directory last used on it in this run, else its root
    // (see platform::ChangeVolume). The directory left is remembered for coming back. Throws
    // Failure.
    void EnterChosenVolume();

signals:
    // The user chose a volume other than the one shown; choosing the shown one again is no
    // change.
    void Change();
    // The volume shown is no longer mounted; told as the list opens, before it offers the
    // others, so that the window can leave it and the box show where it went.
    void ShownVolumeGone();

protected:
    // Volumes come and go (a stick is plugged in): the list is read anew each time it opens.
    void showPopup() override;

private:
    std::vector<platform::Volume> Fill();
    void OnActivated();
    void Show(const QString& root);

    // The volume shown before the user's choice; what a choice is compared with.
    QString m_shown;
    // The directories left for another volume in this run, the latest last, each once.
    std::vector<QString> m_directoriesUsed;
};

} // namespace quillon
