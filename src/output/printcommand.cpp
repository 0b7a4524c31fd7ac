#include "output/printcommand.h"

#include "app/form1.h"

namespace quillon {

void PrintPane(Form1& /*form*/) {}

} // namespace quillon
