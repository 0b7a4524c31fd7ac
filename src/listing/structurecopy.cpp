#include "listing/structurecopy.h"

#include "app/form1.h"

namespace quillon {

void StructureCopy(Form1& /*form*/) {}

} // namespace quillon
