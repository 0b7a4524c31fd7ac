#pragma once

#include <QtGlobal>

#include <array>

class QLocale;
class QWidget;

namespace quillon {

class Form1;

// Appends the listing of the current directory to the visible pane. Sizes and dates are
// written for the user's locale.
void StructureCopy(Form1& form);
// The same with the locale of the size and date texts given.
void StructureCopy(Form1& form, const QLocale& locale);

// Whether a file with this attribute value is listed, after the system-files and hidden-files
// boxes as they are ticked at the moment of the call. Compares whole values, never single bits.
bool PassesAttributeFilter(const Form1& form, const qint16& attributes);
bool PassesAttributeFilter(bool systemFiles, bool hiddenFiles, qint16 attributes);

// The controls a run disables, in the order it disables them and enables them again.
constexpr std::size_t kLockedControlCount = 20;
std::array<QWidget*, kLockedControlCount> LockedControls(const Form1& form);

} // namespace quillon
