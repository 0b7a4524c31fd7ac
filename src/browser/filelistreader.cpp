// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/filelistreader_p.h"

#include "platform/directoryrequest.h"
#include "platform/direntries.h"
#include "platform/failure.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace quillon {
namespace {

constexpr int kDirectoryPass = platform::DDL_EXCLUSIVE | platform::DDL_DIRECTORY;
constexpr int kFilePass =
    platform::DDL_READONLY | platform::DDL_HIDDEN | platform::DDL_SYSTEM | platform::DDL_ARCHIVE;

// A part goes out this long after the one before at the earliest, so that a slow share fills
// the list as its answers come; and once the entries have grown by half since, or this long,
// so that a huge folder is ordered and shown a handful of times, not hundreds.
constexpr std::chrono::milliseconds kPartInterval{100};
constexpr std::chrono::milliseconds kLongestBetweenParts{1000};

// Folds as platform::NameOrderKey does, without a string of its own for a name of ASCII alone.
void AppendKey(QString& keys, QStringView name) {
    const bool ascii =
        std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        keys += name.toString().toCaseFolded();
        return;
    }
    const qsizetype start = keys.size();
    keys.resize(start + name.size());
    QChar* to = keys.data() + start;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        *to++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u);
    }
}

QString Key(QStringView name) {
    QString key;
    AppendKey(key, name);
    return key;
}

// Mends the sorted places with those after them, which came since: the new ones sorted, then
// both runs merged, the older first among equals.
template <typename Less>
void MergeNew(std::vector<std::uint32_t>& sorted, std::size_t total, Less less) {
    const std::size_t old = sorted.size();
    for (std::size_t i = old; i < total; ++i) {
        sorted.push_back(static_cast<std::uint32_t>(i));
    }
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(old);
    std::stable_sort(middle, sorted.end(), less);
    std::inplace_merge(sorted.begin(), middle, sorted.end(), less);
}

} // namespace

void FileListGathering::AddParent() {
    m_directories.push_back({static_cast<std::uint32_t>(m_entries.size()), QStringLiteral("[..]"),
                             QStringLiteral("...")});
    m_entries.Append(u"...", platform::EntryKind::Parent, "..");
}

void FileListGathering::AddDirectory(QByteArrayView rawName, const QString& shownName) {
    const QString key = Key(shownName);
    m_directories.push_back(
        {static_cast<std::uint32_t>(m_entries.size()), u'[' + key + u']', u'.' + key});
    m_entries.Append(QString(u'.' + shownName), platform::EntryKind::Directory, rawName);
}

void FileListGathering::AddFile(QByteArrayView rawName, const QString& shownName) {
    const qsizetype start = m_fileKeys.size();
    AppendKey(m_fileKeys, shownName);
    m_files.push_back(
        {static_cast<std::uint32_t>(m_entries.size()), start, m_fileKeys.size() - start});
    m_entries.Append(shownName, platform::EntryKind::File, rawName);
}

void FileListGathering::SortNew() {
    MergeNew(m_sortedDirectories, m_directories.size(), [this](std::uint32_t a, std::uint32_t b) {
        return m_directories[a].bracketed < m_directories[b].bracketed;
    });
    MergeNew(m_sortedFiles, m_files.size(), [this](std::uint32_t a, std::uint32_t b) {
        return KeyOf(m_files[a]) < KeyOf(m_files[b]);
    });
}

FileListPart FileListGathering::Part(bool complete) {
    SortNew();
    FileListPart part;
    part.complete = complete;
    part.entries = m_entries;
    part.order.reserve(m_entries.size());
    // Each file goes before the first directory entry whose marked text it sorts ahead of, as
    // an entry added to a sorted list does.
    auto file = m_sortedFiles.cbegin();
    for (const std::uint32_t directory : m_sortedDirectories) {
        const QStringView marked(m_directories[directory].marked);
        for (; file != m_sortedFiles.cend() && KeyOf(m_files[*file]) < marked; ++file) {
            part.order.push_back(m_files[*file].entry);
        }
        part.order.push_back(m_directories[directory].entry);
    }
    for (; file != m_sortedFiles.cend(); ++file) {
        part.order.push_back(m_files[*file].entry);
    }
    return part;
}

namespace {

class Read {
public:
    Read(platform::HeldDirectory directory, const QString& pattern,
         std::shared_ptr<const std::atomic<bool>> stop, std::function<void(FileListPart)> deliver)
        : m_directory(std::move(directory)), m_pattern(pattern), m_stop(std::move(stop)),
          m_deliver(std::move(deliver)) {}

    void Run() {
        const platform::RequestPattern listed =
            platform::SplitRequestPattern(QStringLiteral("./*.*"));
        const platform::RequestPattern files =
            platform::SplitRequestPattern(QStringLiteral("./") + m_pattern);
        const platform::RequestRule directoryRule(listed.wildcard, kDirectoryPass);
        const platform::RequestRule fileRule(files.valid ? files.wildcard : QString(), kFilePass);
        const bool filesHere = files.valid && files.directory == listed.directory;

        // The way back comes first and stays, also where the directory cannot be read (one
        // that may be entered but not read): it is the one way out of there in the list.
        if (directoryRule.TakesParent() && !m_directory.IsRootOfFileSystem()) {
            m_gathering.AddParent();
        }
        Deliver(false);
        Visit(listed.directory, [&](QByteArrayView raw, const QString& shown, bool isDirectory) {
            if (isDirectory && directoryRule.Takes(shown, raw, true)) {
                m_gathering.AddDirectory(raw, shown);
            } else if (!isDirectory && filesHere && fileRule.Takes(shown, raw, false)) {
                m_gathering.AddFile(raw, shown);
            }
        });
        if (files.valid && !filesHere) {
            Visit(files.directory, [&](QByteArrayView raw, const QString& shown, bool isDirectory) {
                if (fileRule.Takes(shown, raw, isDirectory)) {
                    m_gathering.AddFile(raw, shown);
                }
            });
        }
        Deliver(true);
    }

private:
    bool Stopped() const { return m_stop->load(std::memory_order_relaxed); }

    template <typename Take> void Visit(const QString& path, Take take) {
        try {
            platform::VisitNamesAndKinds(
                m_directory, path,
                [&](QByteArrayView raw, bool isDirectory) {
                    if (Stopped()) {
                        return false;
                    }
                    take(raw, platform::ShownName(QByteArray::fromRawData(raw.data(), raw.size())),
                         isDirectory);
                    if (Due()) {
                        Deliver(false);
                    }
                    return true;
                },
                {}, m_stop.get());
        } catch (const platform::Failure&) {
            // A pass that cannot read its directory adds nothing; the other goes on.
        }
    }

    bool Due() const {
        const auto since = std::chrono::steady_clock::now() - m_delivered;
        return since >= kPartInterval &&
               (m_gathering.Count() >= m_deliveredCount + m_deliveredCount / 2 + 1 ||
                since >= kLongestBetweenParts);
    }

    void Deliver(bool complete) {
        if (Stopped()) {
            return;
        }
        m_deliver(m_gathering.Part(complete));
        m_delivered = std::chrono::steady_clock::now();
        m_deliveredCount = m_gathering.Count();
    }

    platform::HeldDirectory m_directory;
    const QString m_pattern;
    const std::shared_ptr<const std::atomic<bool>> m_stop;
    const std::function<void(FileListPart)> m_deliver;
    FileListGathering m_gathering;
    std::chrono::steady_clock::time_point m_delivered = std::chrono::steady_clock::now();
    std::size_t m_deliveredCount = 0;
};

} // namespace

void StartFileListRead(platform::HeldDirectory directory, const QString& pattern,
                       std::shared_ptr<const std::atomic<bool>> stop,
                       std::function<void(FileListPart)> deliver) {
    auto read =
        std::make_unique<Read>(std::move(directory), pattern, std::move(stop), std::move(deliver));
    std::thread([read = std::move(read)] { read->Run(); }).detach();
}

void ReadFileList(platform::HeldDirectory directory, const QString& pattern,
                  std::shared_ptr<const std::atomic<bool>> stop,
                  std::function<void(FileListPart)> deliver) {
    Read(std::move(directory), pattern, std::move(stop), std::move(deliver)).Run();
}

} // namespace quillon
