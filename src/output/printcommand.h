#pragma once

#include <QString>

namespace quillon {

class Form1;

// The header text of every printed page: the title in the interface language, one blank and
// today's date in the user's short form, then CR LF.
QString HeaderText();

// The footer text of every printed page: the version, the maker and the maker's web address.
QString CreditLine();

// Prints the pane's text after the printer dialog; a cancelled dialog prints nothing.
void PrintPane(Form1& form);

} // namespace quillon
