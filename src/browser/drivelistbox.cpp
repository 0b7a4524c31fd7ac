// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/drivelistbox.h"

#include "browser/drivelistboxaccessible_p.h"
#include "platform/currentdirectory.h"
#include "platform/failure.h"
#include "platform/volumes.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <algorithm>

namespace quillon {
namespace {

// Enough for every volume a user walks between; the oldest go first.
constexpr std::size_t kDirectoriesKept = 256;

QString CurrentVolume(const std::vector<platform::Volume>& volumes) {
    try {
        return platform::VolumeOf(platform::CurrentDirectory(), volumes);
    } catch (const platform::Failure&) {
        return QStringLiteral("/");
    }
}

} // namespace

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
    InstallDriveListBoxAccessibility();
    RefreshVolumes();
    connect(this, &QComboBox::activated, this, &DriveListBox::OnActivated);
}

QString DriveListBox::Drive() const {
    return currentData().toString();
}

void DriveListBox::RefreshVolumes() {
    const QString chosen = Drive();
    const std::vector<platform::Volume> volumes = Fill();
    Show(chosen.isEmpty() || findData(chosen) < 0 ? CurrentVolume(volumes) : chosen);
}

void DriveListBox::ShowCurrentVolume() {
    // Read anew: the directory may lie on a volume mounted since the list was last read.
    Show(CurrentVolume(Fill()));
}

std::vector<platform::Volume> DriveListBox::Fill() {
    std::vector<platform::Volume> volumes = platform::OfferedVolumes(platform::MountTable());
    clear();
    for (const platform::Volume& volume : volumes) {
        const QString text = volume.label.isEmpty()
                                 ? volume.root
                                 : volume.root + QStringLiteral("  [") + volume.label + u']';
        addItem(text, volume.root);
    }
    return volumes;
}

void DriveListBox::Show(const QString& root) {
    int index = findData(root);
    if (index < 0) {
        index = findData(QStringLiteral("/"));
    }
    setCurrentIndex(std::max(index, 0));
    // The pop-up list's chosen item is the volume shown even before the list was first opened: a
    // screen reader reads the box's value from it. Chosen, not current: a current item would
    // call itself focused while the list is closed.
    view()->selectionModel()->select(model()->index(currentIndex(), modelColumn()),
                                     QItemSelectionModel::ClearAndSelect);
    m_shown = Drive();
}

void DriveListBox::EnterChosenVolume() {
    try {
        const QString left = platform::CurrentDirectory();
        std::erase(m_directoriesUsed, left);
        m_directoriesUsed.push_back(left);
        if (m_directoriesUsed.size() > kDirectoriesKept) {
            m_directoriesUsed.erase(m_directoriesUsed.begin());
        }
    } catch (const platform::Failure&) {
        // A directory removed meanwhile is nothing to come back to.
    }
    platform::ChangeVolume(Drive(), m_directoriesUsed);
}

void DriveListBox::OnActivated() {
    if (Drive() == m_shown) {
        return;
    }
    m_shown = Drive();
    emit Change();
}

void DriveListBox::showPopup() {
    const QString shown = m_shown;
    RefreshVolumes();
    if (!shown.isEmpty() && findData(shown) < 0) {
        emit ShownVolumeGone();
    }
    QComboBox::showPopup();
}

} // namespace quillon
