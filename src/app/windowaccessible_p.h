#pragma once

class QAbstractButton;
class QLabel;
class QWidget;

namespace quillon {

// What a screen reader hears of the program as a whole and of its main window: the program by
// its name (not by the reverse-domain name the desktop knows it by) and the main window as a
// window, whose title, the current directory, is spoken when it changes.
void InstallWindowAccessibility();

// Tells assistive tools each new title of the window (the current directory after every
// refresh), which a screen reader speaks as the place the user is now in. Qt changes the title
// without a word to them.
void AnnounceTitleChanges(QWidget& window);

// A button whose picture or sign says nothing is named by its tool tip; the tool tip then is
// not said a second time as its description.
void NameByToolTip(QAbstractButton& button);

// A label drawn greyed that still says something (the entry count): read as any label is,
// not skipped as a control that cannot be used.
void ReadAsEnabled(QLabel& label);

} // namespace quillon
