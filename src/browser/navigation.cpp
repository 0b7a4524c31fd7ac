#include "browser/navigation.h"

#include "app/form1.h"

namespace quillon {

void ChangeDrive(Form1& /*form*/) {}

void OpenCurrentEntry(Form1& /*form*/) {}

void TickAll(Form1& /*form*/, bool /*ticked*/) {}

} // namespace quillon
