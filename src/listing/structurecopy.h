#pragma once

namespace quillon {

class Form1;

// Appends the listing of the current directory to the visible pane.
void StructureCopy(Form1& form);

} // namespace quillon
