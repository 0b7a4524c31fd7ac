#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

namespace quillon::platform {

// Attribute word of a directory request. An entry whose name begins with "." counts as hidden;
// a device, FIFO or socket as a system file; a regular file carries the archive bit.
constexpr int DDL_READWRITE = 0x0000;
constexpr int DDL_READONLY = 0x0001;
constexpr int DDL_HIDDEN = 0x0002;
constexpr int DDL_SYSTEM = 0x0004;
constexpr int DDL_DIRECTORY = 0x0010;
constexpr int DDL_ARCHIVE = 0x0020;
constexpr int DDL_EXCLUSIVE = 0x8000;

// What an entry of a request stands for, whatever its text looks like: a file named ".notes"
// reads like a directory marker once the list marks directories with ".".
enum class EntryKind { Parent, Directory, File };

// Entries of a request kept in three blocks, texts, names and where each begins: a directory of
// a million entries costs a handful of allocations, not millions, to build and to free.
class RequestEntries {
public:
    void Append(QStringView text, EntryKind kind, QByteArrayView name);
    // Appends every entry of other, in its order.
    void AppendAll(const RequestEntries& other);
    void Clear();
    std::size_t size() const { return m_spans.size(); }
    bool empty() const { return m_spans.empty(); }
    QStringView Text(std::size_t i) const {
        return QStringView(m_texts).sliced(m_spans[i].text, m_spans[i].textLength);
    }
    QByteArrayView Name(std::size_t i) const {
        return QByteArrayView(m_names).sliced(m_spans[i].name, m_spans[i].nameLength);
    }
    EntryKind Kind(std::size_t i) const { return m_spans[i].kind; }

private:
    struct Span {
        qsizetype text = 0;
        qsizetype name = 0;
        qint32 textLength = 0;
        qint32 nameLength = 0;
        EntryKind kind = EntryKind::File;
    };
    QString m_texts;
    QByteArray m_names;
    std::vector<Span> m_spans;
};

// The entries a directory request yields, unsorted: sub-directories as "[name]", the parent as
// "[..]" (never at the root of the file system), files by their bare names; each with its kind
// and its name as the file system has it (".." for the parent), which is what entering or
// opening it uses.
//
// The pattern is a directory part up to its last "/" (the current directory when there is none)
// followed by a wildcard (see wildcard.h). Hidden and system entries need DDL_HIDDEN and
// DDL_SYSTEM, directories DDL_DIRECTORY. Without DDL_EXCLUSIVE every other file is listed; with
// it only files carrying one of the requested attribute bits. An empty or malformed pattern, or
// a directory that cannot be read, yields nothing.
RequestEntries DirectoryRequestBlock(const QString& pattern, int attributeWord);

} // namespace quillon::platform
