#include "about/frmabout.h"

#include "app/form1.h"

namespace quillon {

void ShowAbout(Form1& /*form*/) {}

} // namespace quillon
