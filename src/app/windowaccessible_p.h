#pragma once

class QAbstractButton;
class QLabel;

namespace quillon {

// What a screen reader hears of the program as a whole and of its main window: the program by
// its name (not by the reverse-domain name the desktop knows it by) and the main window as a
// window, whose title, the current directory, is spoken when it changes.
void InstallWindowAccessibility();

// A button whose picture or sign says nothing is named by its tool tip; the tool tip then is
// not said a second time as its description.
void NameByToolTip(QAbstractButton& button);

// A label drawn greyed that still says something (the entry count): read as any label is,
// not skipped as a control that cannot be used.
void ReadAsEnabled(QLabel& label);

} // namespace quillon
