#pragma once

namespace quillon {

class Form1;

void ClearPane(Form1& form);
void PaneToClipboard(Form1& form);
void SavePane(Form1& form);

} // namespace quillon
