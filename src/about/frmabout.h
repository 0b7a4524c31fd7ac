#pragma once

namespace quillon {

class Form1;

// Opens the about window modally over the main window.
void ShowAbout(Form1& form);

} // namespace quillon
