#include "browser/filelist.h"

#include "app/form1.h"
#include "app/interfacetexts.h"
#include "platform/checklistbox.h"
#include "platform/directoryrequest.h"
#include "platform/drives.h"
#include "platform/failure.h"

#include <QLabel>
#include <QLineEdit>

namespace quillon {
namespace {

constexpr auto kCaptionPrefix = "Quillon 1.55 - ";
constexpr int kDirectoryPass = platform::DDL_EXCLUSIVE | platform::DDL_DIRECTORY;
constexpr int kFilePass =
    platform::DDL_READONLY | platform::DDL_HIDDEN | platform::DDL_SYSTEM | platform::DDL_ARCHIVE;

} // namespace

void RefreshFileList(Form1& form) {
    platform::CheckListBox& list = *form.List1;

    QString workingPath;
    try {
        workingPath = platform::CurrentDirectory();
    } catch (const platform::Failure&) {
        // Left empty: the passes then list the root.
    }
    if (!workingPath.endsWith(u'/')) {
        workingPath += u'/';
    }

    list.Clear();
    platform::DirectoryRequest(list, workingPath + QStringLiteral("*.*"), kDirectoryPass);

    // "[name]" becomes the directory marker followed by the name, "[..]" the parent entry "...".
    const int directories = list.ListCount();
    for (int i = 0; i < directories; ++i) {
        const QString entry = list.List(i);
        list.SetList(i, u'.' + entry.mid(1, entry.size() - 2));
    }

    platform::DirectoryRequest(list, workingPath + form.Text1->text(), kFilePass);

    list.SetAllSelected(true);
    list.SetListIndex(0);

    try {
        const QString current = platform::CurrentDirectory();
        form.setWindowTitle(QLatin1String(kCaptionPrefix) + current);
        platform::NoteDirectoryInUse(current);
    } catch (const platform::Failure&) {
        // The caption keeps its previous text.
    }

    const int count =
        list.List(0).startsWith(QLatin1String("..")) ? list.ListCount() - 1 : list.ListCount();
    form.lblCount->setText(LoadResString(112) + u' ' + QString::number(count) +
                           QStringLiteral(" ]"));
}

} // namespace quillon
