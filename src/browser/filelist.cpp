// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/filelist.h"

#include "browser/checklistbox.h"
#include "browser/filelistreader_p.h"
#include "platform/currentdirectory.h"
#include "platform/direntries.h"
#include "platform/failure.h"
#include "shared/fixedtexts.h"
#include "shared/interfacetexts.h"

#include <mutex>
#include <optional>
#include <utility>

namespace quillon {
namespace {

// Makes the nearest directory above the one last listed that still exists current, the root
// when none does.
void LeaveVanishedDirectory(const QString& listed) {
    QString directory = listed;
    while (!directory.isEmpty()) {
        try {
            platform::ChangeDirectory(directory);
            return;
        } catch (const platform::Failure&) {
            const qsizetype slash = directory.lastIndexOf(u'/');
            directory = slash <= 0
                            ? (directory == QLatin1String("/") ? QString() : QStringLiteral("/"))
                            : directory.left(slash);
        }
    }
    try {
        platform::ChangeDirectory(QStringLiteral("/"));
    } catch (const platform::Failure&) {
        // Not even the root: the list stays empty.
    }
}

} // namespace

// Where a reader leaves its parts: it posts only under the lock, and the refresh empties it
// under that lock as it goes, so no part reaches a refresh that is gone (and Qt drops what was
// posted to it before). Each part carries the generation of its read; an older one is dropped.
struct FileListMailbox {
    std::mutex mutex;
    FileListRefresh* owner = nullptr;
};

FileListRefresh::FileListRefresh(CheckListBox& list)
    : QObject(&list), m_list(list), m_mailbox(std::make_shared<FileListMailbox>()) {
    m_mailbox->owner = this;
}

FileListRefresh::~FileListRefresh() {
    if (m_stop) {
        m_stop->store(true);
    }
    const std::lock_guard lock(m_mailbox->mutex);
    m_mailbox->owner = nullptr;
}

void FileListRefresh::Start(const QString& pattern) {
    if (m_stop) {
        m_stop->store(true);
    }
    bool left = false;
    try {
        platform::CurrentDirectory();
    } catch (const platform::Failure&) {
        left = true;
        // Before anything was listed (a start in a folder removed meanwhile) the system still
        // tells where it was.
        LeaveVanishedDirectory(m_list.ListedDirectory().isEmpty()
                                   ? platform::RemovedCurrentDirectory()
                                   : m_list.ListedDirectory());
    }
    m_list.Clear();
    m_caption.clear();
    try {
        const QString current = platform::CurrentDirectory();
        m_caption = QLatin1String(fixed::kCaptionPrefix) + current;
        m_list.SetListedDirectory(current);
    } catch (const platform::Failure&) {
        // The caption keeps its previous text.
    }
    emit Counted(CountText());
    if (left) {
        emit LeftVanishedDirectory();
    }

    const std::uint64_t generation = ++m_generation;
    m_stop = std::make_shared<std::atomic<bool>>(false);
    std::optional<platform::HeldDirectory> held;
    try {
        held = platform::HeldDirectory::Current();
    } catch (const platform::Failure&) {
        // Nothing to read: the list stays empty.
        m_reading = false;
        if (!m_caption.isEmpty()) {
            emit Captioned(std::exchange(m_caption, QString()));
        }
        emit Filled();
        return;
    }
    m_reading = true;
    StartFileListRead(std::move(*held), pattern, m_stop,
                      [mailbox = m_mailbox, generation](FileListPart part) {
                          auto shared = std::make_shared<FileListPart>(std::move(part));
                          const std::lock_guard lock(mailbox->mutex);
                          if (FileListRefresh* owner = mailbox->owner) {
                              QMetaObject::invokeMethod(
                                  owner,
                                  [mailbox, generation, shared] {
                                      // Taken under the lock it was posted under: the hand-over
                                      // does not rest on Qt's queue alone, which a race checker
                                      // cannot see into.
                                      FileListRefresh* taker = nullptr;
                                      {
                                          const std::lock_guard taking(mailbox->mutex);
                                          taker = mailbox->owner;
                                      }
                                      if (taker) {
                                          taker->Take(generation, *shared);
                                      }
                                  },
                                  Qt::QueuedConnection);
                          }
                      });
}

void FileListRefresh::Take(std::uint64_t generation, FileListPart& part) {
    if (generation != m_generation) {
        return;
    }
    const bool complete = part.complete;
    m_list.Fill(std::move(part.entries), part.order);
    if (!m_caption.isEmpty()) {
        emit Captioned(std::exchange(m_caption, QString()));
    }
    emit Counted(CountText());
    if (complete) {
        m_reading = false;
        emit Filled();
    }
}

// Only entry 0 decides whether the parent entry is left out of the count.
QString FileListRefresh::CountText() const {
    const int count = m_list.List(0).startsWith(QLatin1String("..")) ? m_list.ListCount() - 1
                                                                     : m_list.ListCount();
    return LoadResString(TextId::Entries) + u' ' + QString::number(count) + QStringLiteral(" ]");
}

} // namespace quillon
