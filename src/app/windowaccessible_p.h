// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
class QLabel;
class QWidget;

namespace quillon {

// What a screen reader hears of the program as a whole and of its main window: the program by
// its name (not by the reverse-domain name the desktop knows it by) and the main window as a
// window, whose title, the current directory, is spoken when it changes.
void InstallWindowAccessibility();

// Tells assistive tools each new title of the window (the current directory after every
// refresh); Qt changes the title without a word to them. A screen reader speaks a window's new
// name only where it reads it as text, so each change after the first is also handed to say(),
// the title as it reads after the caption prefix: the place the user is now in.
void AnnounceTitleChanges(QWidget& window, std::function<void(const QString& place)> say);

// A button whose picture or sign says nothing is named by its tool tip; the tool tip then is
// not said a second time as its description.
void NameByToolTip(QAbstractButton& button);

// A label drawn greyed that still says something (the entry count): read as any label is,
// not skipped as a control that cannot be used.
void ReadAsEnabled(QLabel& label);

} // namespace quillon
