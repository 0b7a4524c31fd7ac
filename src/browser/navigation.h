#pragma once

namespace quillon {

class CheckListBox;
class DriveListBox;

// The window's part in navigation: it rebuilds the list from the current directory and shows
// what the rebuilt list says.
class FileListOwner {
public:
    virtual ~FileListOwner() = default;
    virtual void RefreshFileList() = 0;
};

// Makes the volume shown in the drive box current and has the list rebuilt. A volume that
// cannot be entered is reported in a message box; the drive box keeps showing it.
void ChangeDrive(DriveListBox& drive, FileListOwner& owner);
// Enters the directory or opens the file of the current list entry. After entering a
// directory the drive box shows the volume that holds it.
void OpenCurrentEntry(CheckListBox& list, DriveListBox& drive, FileListOwner& owner);
// Ticks or unticks every entry of the file list.
void TickAll(CheckListBox& list, bool ticked);

} // namespace quillon
