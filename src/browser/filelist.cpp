#include "browser/filelist.h"

#include "browser/checklistbox.h"
#include "platform/currentdirectory.h"
#include "platform/directoryrequest.h"
#include "platform/failure.h"
#include "shared/fixedtexts.h"
#include "shared/interfacetexts.h"

namespace quillon {
namespace {

constexpr int kDirectoryPass = platform::DDL_EXCLUSIVE | platform::DDL_DIRECTORY;
constexpr int kFilePass =
    platform::DDL_READONLY | platform::DDL_HIDDEN | platform::DDL_SYSTEM | platform::DDL_ARCHIVE;

// Makes the nearest directory above the one last listed that still exists current; empty when
// none does.
QString LeaveVanishedDirectory(const QString& listed) {
    QString directory = listed;
    while (!directory.isEmpty()) {
        try {
            platform::ChangeDirectory(directory);
            return platform::CurrentDirectory();
        } catch (const platform::Failure&) {
            const qsizetype slash = directory.lastIndexOf(u'/');
            directory = slash <= 0
                            ? (directory == QLatin1String("/") ? QString() : QStringLiteral("/"))
                            : directory.left(slash);
        }
    }
    return {};
}

} // namespace

FileListView RefreshFileList(CheckListBox& list, const QString& pattern) {
    FileListView view;

    // The passes name the current directory as ".": its full path may be longer than the
    // system takes in one call, and "." always names it.
    QString workingPath = QStringLiteral("./");
    try {
        platform::CurrentDirectory();
    } catch (const platform::Failure& failure) {
        view.vanished = failure;
        // The root, when no directory above the vanished one can be entered.
        if (LeaveVanishedDirectory(list.ListedDirectory()).isEmpty()) {
            workingPath = QStringLiteral("/");
        }
    }

    list.Clear();
    // Both passes read the directory once: on a share whose entries come without their kinds,
    // a second read would ask every kind again.
    const platform::DirectoryNamesAndKinds read = platform::ReadNamesAndKinds(workingPath);
    list.AddSorted(
        platform::DirectoryRequestBlock(workingPath + QStringLiteral("*.*"), kDirectoryPass, read));

    // "[name]" becomes the directory marker followed by the name, "[..]" the parent entry "...".
    const int directories = list.ListCount();
    for (int i = 0; i < directories; ++i) {
        const QString entry = list.List(i);
        list.SetList(i, u'.' + entry.mid(1, entry.size() - 2));
    }

    list.AddSorted(platform::DirectoryRequestBlock(workingPath + pattern, kFilePass, read));

    list.SetAllSelected(true);
    list.SetListIndex(0);

    try {
        const QString current = platform::CurrentDirectory();
        view.caption = QLatin1String(fixed::kCaptionPrefix) + current;
        list.SetListedDirectory(current);
    } catch (const platform::Failure&) {
        // The caption keeps its previous text.
    }

    const int count =
        list.List(0).startsWith(QLatin1String("..")) ? list.ListCount() - 1 : list.ListCount();
    view.count =
        LoadResString(TextId::Entries) + u' ' + QString::number(count) + QStringLiteral(" ]");
    return view;
}

} // namespace quillon
