#include "browser/filelist.h"

#include "app/form1.h"

namespace quillon {

void RefreshFileList(Form1& /*form*/) {}

} // namespace quillon
