#pragma once

namespace quillon {

class Form1;

// Prints the pane's text after the printer dialog.
void PrintPane(Form1& form);

} // namespace quillon
