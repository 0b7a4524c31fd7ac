// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

namespace quillon {

class CheckListBox;
class DriveListBox;

// Makes the volume shown in the drive box current and has the window rebuild its list from the
// new current directory (refreshFileList). A volume that cannot be entered is reported in a
// message box; the drive box keeps showing it.
void ChangeDrive(DriveListBox& drive, const std::function<void()>& refreshFileList);
// Enters the directory or opens the file of the current list entry. After entering a
// directory the drive box shows the volume that holds it and the window rebuilds its list.
void OpenCurrentEntry(CheckListBox& list, DriveListBox& drive,
                      const std::function<void()>& refreshFileList);
// Ticks or unticks every entry of the file list.
void TickAll(CheckListBox& list, bool ticked);

} // namespace quillon
