// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <sys/stat.h>

namespace quillon::platform {

// A file the program made for itself in some directory: the draft of an output file, named where
// the file system has no unnamed files. A listing of that directory leaves it out.
struct DraftFile {
    dev_t device = 0;
    ino_t directory = 0;
    QByteArray name;
};

// Whether the current directory is the one the draft lies in.
bool InCurrentDirectory(const DraftFile& draft);

// Where the command line writes what it makes. Standard output, and anything at the path that
// is no regular file (a terminal, /dev/null, a pipe), is written as it stands; so is a path
// that leads to what standard output already is (/dev/stdout, /proc/self/fd/1, the file it was
// sent to). A regular file is replaced whole: the bytes go into a draft beside it, which takes
// its place at Commit, given the old file's extended attributes, access control lists, mode
// and, where allowed, its owner and group first; a link at the path stays a link and the file
// it points to is replaced. A file with several hard links stays that file: at Commit the
// draft's bytes are written over it in place, once their room is reserved, so that every name
// shows them. A target dropped before Commit leaves no trace.
class OutputTarget {
public:
    // Standard output. Throws Failure (bad descriptor) when it was closed at start: nothing
    // written there reaches anyone.
    static OutputTarget StandardOutput(bool closedAtStart);
    // Examines the path and opens what it names, or makes the draft. Throws Failure: a
    // directory, a dangling link, a regular file nobody may write and one the user could not
    // open for writing (by the real user and groups) are refused untouched, and so is a path
    // that leads to standard output when that was closed at start.
    explicit OutputTarget(const QByteArray& path, bool standardOutputClosed = false);
    ~OutputTarget();
    OutputTarget(OutputTarget&& other) noexcept;
    OutputTarget& operator=(OutputTarget&&) = delete;
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    // Writes all of the bytes. False once the reader has gone (a pipe closed at its far end:
    // `quillon --listing | head -1`), which is no failure; throws Failure for a failed write.
    bool Write(QByteArrayView bytes);
    // Ends the writing: the draft, its bytes safely on the device, takes the target's place.
    // Throws Failure, and the old file stays as it was.
    void Commit();

    // Whether the two write into one file or stream: both standard output, the same file (by
    // device and inode, however reached), or the same new file.
    bool SameAs(const OutputTarget& other) const;
    // Whether what is written shows on a terminal.
    bool IsTerminal() const;

    // The draft, where it has a name a listing could meet.
    const std::optional<DraftFile>& NamedDraft() const { return m_namedDraft; }

private:
    OutputTarget() = default;
    void Open(const QByteArray& path, bool standardOutputClosed);
    void MakeDraft();
    void WriteOverOldFile();
    void Close();

    // What the target is, to tell it from another.
    struct Identity {
        bool standardOutput = false;
        dev_t device = 0;
        ino_t inode = 0;    // of the file, or of the directory of a new file
        QByteArray newName; // a new file's name in that directory
        bool operator==(const Identity&) const = default;
    };

    int m_fd = -1;
    bool m_ownsFd = false;
    bool m_readerGone = false;
    // A replaced file: its directory, held open, its name there, the old file's status.
    int m_directory = -1;
    QByteArray m_name;
    std::optional<struct stat> m_existing;
    int m_old = -1; // the replaced file, opened to be looked at, not read or written
    Identity m_identity;
    // Unnamed drafts are given a name only at Commit, through the process's descriptor table.
    bool m_unnamed = false;
    std::optional<DraftFile> m_namedDraft;
    bool m_committed = false;
};

} // namespace quillon::platform
