#pragma once

namespace quillon {

class Form1;

// Rebuilds the file list from the current directory.
void RefreshFileList(Form1& form);

} // namespace quillon
