// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace quillon::platform {

// Attribute word of a directory request. An entry whose name begins with "." counts as hidden;
// a device, FIFO or socket as a system file; a regular file carries the archive bit.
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

// A request's pattern taken apart: the directory it names, up to and with its last "/" ("."
// when it names none), and the wildcard after it. Not valid for an empty pattern, one with a
// NUL (which would cut the path short and name another directory) or an empty wildcard: such a
// request yields nothing.
struct RequestPattern {
    QString directory;
    QString wildcard;
    bool valid = false;
};
RequestPattern SplitRequestPattern(const QString& pattern);

// What a request takes of an entry, as DirectoryRequestBlock applies it, for a reader that
// makes the entries itself from names and kinds alone.
class RequestRule {
public:
    RequestRule(const QString& wildcard, int attributeWord);
    ~RequestRule();
    RequestRule(const RequestRule&) = delete;
    RequestRule& operator=(const RequestRule&) = delete;

    // Whether names and kinds settle what the request takes: otherwise the attributes are
    // needed, and Takes cannot answer.
    bool NamesAndKindsSuffice() const;
    // Whether the entry of that shown name and kind is taken.
    bool Takes(const QString& shownName, QByteArrayView rawName, bool isDirectory) const;
    // Whether the parent is taken, in a directory that is not the root.
    bool TakesParent() const;

private:
    struct Matcher;
    const int m_word;
    std::unique_ptr<Matcher> m_matcher;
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

// The names and kinds of one directory, read once for several requests on it: on a network
// share each kind the directory does not tell costs a round trip, and a second read would ask
// every one again.
struct DirectoryNamesAndKinds {
    QString directory;
    bool read = false; // false when the directory could not be read
    QByteArray names;  // each followed by a NUL
    std::vector<qsizetype> starts;
    std::vector<bool> directories;
};
// directory as a request's pattern names it, up to and with its last "/".
DirectoryNamesAndKinds ReadNamesAndKinds(const QString& directory);

// As above; where the pattern names read's directory and the attribute word needs no more than
// names and kinds, read stands in for reading the directory again.
RequestEntries DirectoryRequestBlock(const QString& pattern, int attributeWord,
                                     const DirectoryNamesAndKinds& read);

} // namespace quillon::platform
