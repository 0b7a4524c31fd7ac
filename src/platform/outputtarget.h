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
// that names the file standard output already goes to (/dev/stdout). A regular file is
// replaced whole: the bytes go into a draft beside it, which takes its place at Commit, keeping
// the old file's mode and, where allowed, its owner and group; a link at the path stays a link
// and the file it points to is replaced. A target dropped before Commit leaves no trace.
class OutputTarget {
public:
    // Standard output. Throws Failure (bad descriptor) when it was closed at start: nothing
    // written there reaches anyone.
    static OutputTarget StandardOutput(bool closedAtStart);
    // Examines the path and opens what it names, or makes the draft. Throws Failure: a
    // directory, a dangling link and a regular file nobody may write are refused untouched.
    explicit OutputTarget(const QByteArray& path);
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

    // The draft, where it has a name a listing could meet.
    const std::optional<DraftFile>& NamedDraft() const { return m_namedDraft; }

private:
    OutputTarget() = default;
    void Open(const QByteArray& path);
    void MakeDraft();
    void Close();

    int m_fd = -1;
    bool m_ownsFd = false;
    bool m_readerGone = false;
    // A replaced file: its directory, held open, its name there, the old file's status.
    int m_directory = -1;
    QByteArray m_name;
    std::optional<struct stat> m_existing;
    // Unnamed drafts are given a name only at Commit, through the process's descriptor table.
    bool m_unnamed = false;
    std::optional<DraftFile> m_namedDraft;
    bool m_committed = false;
};

} // namespace quillon::platform
