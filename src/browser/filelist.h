#pragma once

#include <QString>

namespace quillon {

class CheckListBox;

// What the window shows of a rebuilt list: its caption, empty when the current directory could
// not be read (the caption then keeps its text), and the entry count under the list.
struct FileListView {
    QString caption;
    QString count;
};

// Rebuilds the list from the current directory: the parent entry, the sub-directories with the
// directory marker, and the files that match the pattern, all ticked, entry 0 current.
FileListView RefreshFileList(CheckListBox& list, const QString& pattern);

} // namespace quillon
