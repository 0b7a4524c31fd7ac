// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/navigation.h"

#include "browser/checklistbox.h"
#include "browser/drivelistbox.h"
#include "platform/currentdirectory.h"
#include "platform/failure.h"
#include "platform/launcher.h"
#include "platform/msgbox.h"
#include "shared/interfacetexts.h"

#include <QFile>

#include <optional>

namespace quillon {
namespace {

// What opens a file, by the last four characters of its name as shown. The directory ends in
// "/"; both it and the name are as the file system has them.
std::optional<platform::StartRequest>
RequestForFile(const QString& shownName, const QByteArray& name, const QByteArray& directory) {
    const QString key = shownName.right(4).toUpper();
    const QByteArray fullPath = directory + name;
    const QString fullPathText = QFile::decodeName(fullPath);
    const QString directoryText = QFile::decodeName(directory);
    // The program of the user's choice for that kind of file, with its own arguments.
    auto opens = [&](platform::DocumentProgram kind) {
        const platform::OpeningCommand command = platform::CommandFor(kind);
        QByteArrayList encoded;
        for (const QString& argument : command.arguments) {
            encoded.append(QFile::encodeName(argument));
        }
        encoded.insert(command.fileIndex, fullPath);
        return platform::StartRequest{command.program, command.ArgumentsFor(fullPathText),
                                      directoryText, encoded, directory};
    };
    if (key == u".EXE" || key == u".PIF" || key == u".BAT" || key == u".COM") {
        // The file itself, started from the listed directory. A program path that is no text
        // cannot be started by its text: such a file is not started.
        if (QFile::encodeName(fullPathText) != fullPath) {
            return std::nullopt;
        }
        return platform::StartRequest{fullPathText, {}, directoryText, {}, directory};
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
void OpenFile(const QString& shownName, const QByteArray& name) {
    QByteArray directory;
    try {
        directory = platform::EncodedCurrentDirectory();
    } catch (const platform::Failure&) {
        // Without the directory the path would name some other file: nothing is opened.
        return;
    }
    if (!directory.endsWith('/')) {
        directory += '/';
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

void ChangeDrive(DriveListBox& drive, const std::function<void()>& refreshFileList) {
    try {
        drive.EnterChosenVolume();
    } catch (const platform::Failure& failure) {
        const QString prompt = failure.Number == platform::failure::DeviceUnavailable
                                   ? LoadResString(TextId::NoMedium)
                                   : failure.Description;
        platform::MsgBox(prompt, platform::vbCritical,
                         LoadResString(TextId::Error) + u' ' + QString::number(failure.Number));
        return;
    }
    refreshFileList();
}

void OpenCurrentEntry(CheckListBox& list, DriveListBox& drive,
                      const std::function<void()>& refreshFileList) {
    if (list.ListIndex() < 0) {
        return;
    }
    // An entry that reads like a directory is taken for one: a file whose name begins with "."
    // is not opened, and the failed change rebuilds the list as for any directory that cannot
    // be entered. The name tried is the entry's own, so a directory is entered by what it is
    // called even where its entry reads like a hidden file's.
    const int index = list.ListIndex();
    if (list.Kind(index) != platform::EntryKind::File || list.List(index).startsWith(u'.')) {
        try {
            platform::ChangeDirectory(list.Name(index));
        } catch (const platform::Failure&) {
            // The directory stays; the list is rebuilt for it all the same.
        }
        // A directory may lie on another volume than the one it was entered from.
        drive.ShowCurrentVolume();
        refreshFileList();
    } else {
        OpenFile(list.List(index), list.Name(index));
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
