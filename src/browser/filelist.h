// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

namespace quillon {

class CheckListBox;
struct FileListPart;
struct FileListMailbox;

// Rebuilds the file list from the current directory: the parent entry, the sub-directories
// with the directory marker, and the files that match the pattern, all ticked, entry 0 current.
// The directory is read on a thread of its own, and the list fills as the entries arrive: the
// window answers while a folder is read, however large or slow, and a request the file system
// never answers holds the reader alone. A current directory removed under the program cannot
// be listed, and listing another under the old caption would mislead: the nearest directory
// above the one the list showed (or, before the first list, above the removed one) that still
// exists becomes current and is listed (the root when none does).
class FileListRefresh : public QObject {
    Q_OBJECT

public:
    explicit FileListRefresh(CheckListBox& list);
    ~FileListRefresh() override;

    // Empties the list and starts reading the current directory into it; a read still going
    // on is dropped. Returns at once, having told the count of the empty list.
    void Start(const QString& pattern);
    // Whether the list is still being filled.
    bool Reading() const { return m_reading; }

signals:
    // The window caption for the directory listed, told once its first entries are in the list;
    // not told when the current directory cannot be read (the caption then keeps its text).
    void Captioned(const QString& caption);
    // The entry count after each arrival, as the count label shows it.
    void Counted(const QString& count);
    // The list holds every entry of the directory.
    void Filled();
    // The current directory had gone, and the list left it for the nearest one that is there:
    // what shows the volume shows another now.
    void LeftVanishedDirectory();

private:
    void Take(std::uint64_t generation, FileListPart& part);
    QString CountText() const;

    CheckListBox& m_list;
    std::shared_ptr<FileListMailbox> m_mailbox;
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::uint64_t m_generation = 0;
    bool m_reading = false;
    // Told with the first entries.
    QString m_caption;
};

} // namespace quillon
