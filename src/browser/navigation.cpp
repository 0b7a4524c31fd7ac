#include "browser/navigation.h"

#include "browser/checklistbox.h"
#include "browser/drivelistbox.h"
#include "platform/drives.h"
#include "platform/failure.h"
#include "platform/launcher.h"
#include "platform/msgbox.h"
#include "shared/interfacetexts.h"

#include <QFile>

#include <optional>

namespace quillon {
namespace {

// What opens a file, by the last four characters of its name as shown.
std::optional<platform::StartRequest> RequestForFile(const QString& shownName, const QString& name,
                                                     const QString& directory) {
    const QString key = shownName.right(4).toUpper();
    const QString fullPath = directory + name;
    auto opens = [&](platform::DocumentProgram kind) {
        return platform::StartRequest{platform::ProgramFor(kind), {fullPath}, directory};
    };
    if (key == u".EXE" || key == u".PIF" || key == u".BAT" || key == u".COM") {
        // The file itself, started from the listed directory.
        return platform::StartRequest{fullPath, {}, directory};
    }
    if (key == u".BMP") {
        return opens(platform::DocumentProgram::Paint);
    }
    if (key == u".TXT" || key == u".ASC" || key == u".INF" || key == u".NFO" || key == u".INI") {
        return opens(platform::DocumentProgram::TextEditor);
    }
    if (key == u".DOC") {
        return opens(platform::DocumentProgram::WordProcessor);
    }
    return std::nullopt;
}

// The extension is read from the name as the list shows it; the path holds the real name.
void OpenFile(const QString& shownName, const QString& name) {
    QString directory;
    try {
        directory = platform::CurrentDirectory();
    } catch (const platform::Failure&) {
        // Without the directory the path would name some other file: nothing is opened.
        return;
    }
    if (!directory.endsWith(u'/')) {
        directory += u'/';
    }
    try {
        platform::CheckPathLength(directory + name);
    } catch (const platform::Failure& failure) {
        platform::MsgBox(failure.Description, platform::vbCritical,
                         LoadResString(TextId::Error) + u' ' + QString::number(failure.Number));
        return;
    }
    if (const auto request = RequestForFile(shownName, name, directory)) {
        // A program that does not start shows nothing.
        platform::CurrentLauncher().Start(*request);
    }
}

} // namespace

void ChangeDrive(const DriveListBox& drive, FileListOwner& owner) {
    try {
        platform::ChangeVolume(drive.Drive());
    } catch (const platform::Failure& failure) {
        const QString prompt = failure.Number == platform::failure::DeviceUnavailable
                                   ? LoadResString(TextId::NoMedium)
                                   : failure.Description;
        platform::MsgBox(prompt, platform::vbCritical,
                         LoadResString(TextId::Error) + u' ' + QString::number(failure.Number));
        return;
    }
    owner.RefreshFileList();
}

void OpenCurrentEntry(CheckListBox& list, DriveListBox& drive, FileListOwner& owner) {
    if (list.ListIndex() < 0) {
        return;
    }
    // The kind decides, not the text: a hidden file's name begins with "." as a marked
    // directory's entry does.
    const int index = list.ListIndex();
    if (list.Kind(index) != platform::EntryKind::File) {
        try {
            platform::ChangeDirectory(list.Name(index));
        } catch (const platform::Failure&) {
            // The directory stays; the list is rebuilt for it all the same.
        }
        // A directory may lie on another volume than the one it was entered from.
        drive.ShowCurrentVolume();
        owner.RefreshFileList();
    } else {
        OpenFile(list.List(index), QFile::decodeName(list.Name(index)));
    }
    list.SetSelected(list.ListIndex(), true);
}

void TickAll(CheckListBox& list, bool ticked) {
    list.SetAllSelected(ticked);
    if (list.ListCount() > 0) {
        list.SetListIndex(0);
    }
}

} // namespace quillon
