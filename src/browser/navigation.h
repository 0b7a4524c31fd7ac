#pragma once

namespace quillon {

class Form1;

// Makes the drive chosen in the drive selector current and rebuilds the list.
void ChangeDrive(Form1& form);
// Enters the directory or opens the file of the current list entry.
void OpenCurrentEntry(Form1& form);
// Ticks or unticks every entry of the file list.
void TickAll(Form1& form, bool ticked);

} // namespace quillon
