#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace quillon::platform {

// Writes the bytes to the file at path, replacing an existing regular file (or the regular file
// a link at path points to: the link stays). They are written beside the target under a
// temporary name that takes the place of the old file only once all of them are written, so a
// failed write leaves an existing file as it was; where no temporary file can be made there,
// the file is written in place, but only once the room for the new text is reserved, so a save
// refused for want of room leaves it as it was too. A replaced file keeps its mode and, where
// allowed, its owner and group. Throws Failure: anything at path that is not a regular file, or a
// file without any write permission, is refused and left alone; PathNotFound when a directory on
// the path is missing; else the system's failure.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The same for a text written piece by piece: the target is examined and the temporary file
// made at construction, and the target is replaced only by Commit. A writer dropped before
// Commit leaves no trace. There is no writing in place: a text written in pieces could fail
// half-way through the old file. Each step throws Failure.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void Write(const QByteArray& bytes);
    void Commit();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Puts a finished file made beside the target (by a writer that needs a path of its own, such
// as a PDF printer) in the target's place, under the same rules as WriteFileAtomically.
// Throws Failure; the finished file is then left where it is, for the caller to remove.
void PlaceFile(const QString& finished, const QString& target);

} // namespace quillon::platform
