#pragma once

#include "platform/failure.h"

#include <QString>

#include <optional>

namespace quillon {

class CheckListBox;

// What the window shows of a rebuilt list: its caption, empty when the current directory could
// not be read (the caption then keeps its text), the entry count under the list, and why the
// directory the list showed could not be listed again, when it could not.
struct FileListView {
    QString caption;
    QString count;
    std::optional<platform::Failure> vanished;
};

// Rebuilds the list from the current directory: the parent entry, the sub-directories with the
// directory marker, and the files that match the pattern, all ticked, entry 0 current. A current
// directory removed under the program cannot be listed, and listing the root in its place under
// the old caption would mislead: the nearest directory above the one the list showed that still
// exists becomes current and is listed (the root when none does), and the view says why.
FileListView RefreshFileList(CheckListBox& list, const QString& pattern);

} // namespace quillon
