// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace quillon::platform {

// What an entry is where it lies: a symbolic link is a link, whatever it points to.
enum class NodeKind : std::uint8_t { Directory, File, Link, Other };

// A time stamp as the file system keeps it, to the nanosecond.
struct Timestamp {
    qint64 seconds = 0;
    int nanoseconds = 0;
};

// An entry examined where it lies (a link is not followed, so its own size and times).
struct EntryFacts {
    NodeKind kind = NodeKind::File;
    std::optional<qint64> size;
    std::optional<Timestamp> created; // empty where the file system keeps no birth time
    std::optional<Timestamp> accessed;
    std::optional<Timestamp> modified;
    // Not 0 where the system failed or refused to tell: its error number; the facts are empty.
    int error = 0;
    // No entry of that name any more.
    bool vanished = false;
};

// The names of one directory, read in one pass and put in the file list's name order: the
// entries listed as sub-directories (a link counts as what it points to) and the others.
struct DirectoryNames {
    std::vector<QByteArray> directories;
    // Per sub-directory: whether it is a link (listed, never entered).
    std::vector<bool> linked;
    // The other entries' raw names, each followed by a NUL, with where each begins, and their
    // name order.
    QByteArray fileNames;
    std::vector<qsizetype> fileStarts;
    std::vector<std::uint32_t> fileOrder;

    std::size_t FileCount() const { return fileStarts.size(); }
    // The file at this place in name order, without its NUL (which follows it in the block).
    QByteArrayView FileName(std::size_t position) const;
};

// One directory held open by its descriptor.
class OpenedDirectory {
public:
    OpenedDirectory() = default;
    explicit OpenedDirectory(int fd) : m_fd(fd) {}
    ~OpenedDirectory();
    OpenedDirectory(OpenedDirectory&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    OpenedDirectory& operator=(OpenedDirectory&& other) noexcept;

    int Fd() const { return m_fd; }

    // Reads the names (the files' too unless withFiles is false) in name order. Throws Failure.
    void ReadNames(DirectoryNames& names, bool withFiles) const;
    // Examines an entry of this directory; follow takes a link for what it points to.
    void Examine(const char* name, bool follow, EntryFacts& facts) const;
    // The attribute value a listing filters by, as the window forms it (a link counts as what
    // it points to): only for names the filter can leave out.
    int FilterAttributes(const char* name) const;
    // Makes this directory the current one. Throws Failure.
    void Enter() const;

private:
    int m_fd = -1;
};

struct DirectoryIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const DirectoryIdentity&) const = default;
};

struct DirectoryIdentityHash {
    std::size_t operator()(const DirectoryIdentity& id) const noexcept {
        return std::hash<std::uint64_t>()(std::uint64_t(id.inode) * 0x9E3779B97F4A7C15ULL ^
                                          std::uint64_t(id.device));
    }
};

// A walk down a tree, depth first: each directory once, its sub-directories in the order they
// are handed over, links never entered. One descriptor is open at a time, and what is held is
// the path and, for each directory on it, the names still to enter, and the identity of each
// directory entered (a directory reached twice, through a bind mount, is entered once).
class TreeWalk {
public:
    explicit TreeWalk(bool oneFileSystem) : m_oneFileSystem(oneFileSystem) {}

    // Starts at the current directory, which path names (as the file system has it, of any
    // length). Throws Failure.
    void Start(const QByteArray& path);
    const OpenedDirectory& Current() const { return m_current; }
    // The current directory's path: the root as given, then the names walked.
    const QByteArray& Path() const { return m_path; }
    // How far below the start the current directory lies (0 for the start itself).
    std::size_t Depth() const { return m_currentDepth; }

    // The sub-directories of the current one still to enter, in order.
    void Enter(std::vector<QByteArray> names);

    // Moves on to the next directory; false when the walk is over. A sub-directory that cannot
    // be opened is handed to failed (by its path) and left out.
    bool Next(const std::function<void(const QByteArray& path, const Failure&)>& failed);

private:
    struct Level {
        DirectoryIdentity identity;
        // In reverse order: the next is the last.
        std::vector<QByteArray> pending;
        qsizetype pathLength = 0;
    };
    // Goes back up from the current directory to the one on top of the stack; false when it
    // is no longer there.
    bool Ascend();

    bool m_oneFileSystem;
    dev_t m_rootDevice = 0;
    OpenedDirectory m_current;
    QByteArray m_path;
    std::vector<Level> m_levels;
    // The level of the directory held open.
    std::size_t m_currentDepth = 0;
    std::unordered_set<DirectoryIdentity, DirectoryIdentityHash> m_entered;
};

} // namespace quillon::platform
