// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/directoryrequest.h"
#include "platform/direntries.h"

#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quillon {

// What a read of the file list has gathered so far: every entry in the order it was read, and
// the order the list shows them in. Each part holds every entry of the one before it, in the
// same places, and more.
struct FileListPart {
    platform::RequestEntries entries;
    std::vector<std::uint32_t> order;
    bool complete = false;
};

// The file list's entries as a read finds them, put in the list's order: the sub-directories by
// their bracketed names (as the directory request writes them, "[name]"), each shown with the
// directory marker, and each file at its place among them by its own name, without regard to
// case; equal names in the order they were found.
class FileListGathering {
public:
    void AddParent();
    void AddDirectory(QByteArrayView rawName, const QString& shownName);
    void AddFile(QByteArrayView rawName, const QString& shownName);
    std::size_t Count() const { return m_entries.size(); }
    // Everything gathered so far in the list's order.
    FileListPart Part(bool complete);

private:
    struct DirectoryKey {
        std::uint32_t entry = 0;
        QString bracketed; // as the directories are ordered among themselves
        QString marked;    // as the files are placed among them
    };
    struct FileKey {
        std::uint32_t entry = 0;
        qsizetype start = 0;
        qsizetype length = 0;
    };
    QStringView KeyOf(const FileKey& file) const {
        return QStringView(m_fileKeys).sliced(file.start, file.length);
    }
    void SortNew();

    platform::RequestEntries m_entries;
    std::vector<DirectoryKey> m_directories;
    std::vector<FileKey> m_files;
    // The files' keys in one block: a million names cost no million strings.
    QString m_fileKeys;
    // Places in m_directories and m_files in order; those past the sorted ones came since.
    std::vector<std::uint32_t> m_sortedDirectories;
    std::vector<std::uint32_t> m_sortedFiles;
};

// Reads the file list's entries of a directory on a thread of its own: the parent entry at
// once (but at the root), then the sub-directories and the files that match the pattern, as a
// directory request with the list's two attribute words takes them. deliver gets the parts on
// the reader's thread: the first as soon as there is one, then one every so often (more
// seldom as a folder grows, so that a huge one is not sorted over and over), and the complete
// one at the end. A read stopped (stop set) asks nothing more and delivers nothing. The thread
// is left to end by itself: a request the file system never answers holds it, and nobody
// else.
void StartFileListRead(platform::HeldDirectory directory, const QString& pattern,
                       std::shared_ptr<const std::atomic<bool>> stop,
                       std::function<void(FileListPart)> deliver);
// The same read on the calling thread, to its end.
void ReadFileList(platform::HeldDirectory directory, const QString& pattern,
                  std::shared_ptr<const std::atomic<bool>> stop,
                  std::function<void(FileListPart)> deliver);

} // namespace quillon
