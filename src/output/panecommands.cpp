#include "output/panecommands.h"

#include "app/form1.h"

namespace quillon {

void ClearPane(Form1& /*form*/) {}

void PaneToClipboard(Form1& /*form*/) {}

void SavePane(Form1& /*form*/) {}

} // namespace quillon
