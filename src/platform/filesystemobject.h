#pragma once

#include "platform/direntries.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

#include <memory>
#include <optional>
#include <vector>

namespace quillon::platform {

// A file of a folder. Its properties are read from the file system when first asked for, so
// a folder of many files costs nothing before its files are listed one by one.
class File {
public:
    File(std::shared_ptr<const EntryExaminer> examiner, QString folderPath, QString name,
         QByteArray rawName);

    const QString& Name() const { return m_detail.name; }
    // Directory, native separator, name.
    QString Path() const;
    // The attribute bits of attr::, 0 to 63.
    int Attributes() const;
    // The same without attr::ReadOnly, which costs a system call of its own.
    int AttributesWithoutReadOnly() const;
    // Empty when the file's properties cannot be read (vanished, no permission, broken link).
    std::optional<qint64> Size() const;
    // Milliseconds since the epoch (UTC); empty where unknown. The file system may keep no
    // creation time at all.
    std::optional<qint64> DateCreated() const;
    std::optional<qint64> DateLastAccessed() const;
    std::optional<qint64> DateLastModified() const;

private:
    const DirEntry& Detail() const;

    std::shared_ptr<const EntryExaminer> m_examiner;
    QString m_folderPath;
    mutable DirEntry m_detail;
    mutable bool m_examined = false;
    mutable std::optional<bool> m_readOnly;
};

// The files of a folder in name order. The names are kept as the file system has them, in one
// block: a directory of a million files costs tens of megabytes, not hundreds. Each File is made
// when it is reached and examined when first asked for.
class FileList {
public:
    FileList(std::shared_ptr<const EntryExaminer> examiner, QString folderPath, QByteArray names,
             std::vector<qsizetype> starts);

    std::size_t size() const { return m_order.size(); }
    bool empty() const { return m_order.empty(); }
    File operator[](std::size_t index) const;

    class const_iterator {
    public:
        const_iterator(const FileList* list, std::size_t index) : m_list(list), m_index(index) {}
        File operator*() const { return (*m_list)[m_index]; }
        const_iterator& operator++() {
            ++m_index;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return m_index != other.m_index; }

    private:
        const FileList* m_list;
        std::size_t m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_order.size()}; }

private:
    QByteArrayView Raw(std::size_t entry) const;

    std::shared_ptr<const EntryExaminer> m_examiner;
    QString m_folderPath;
    // Each name followed by its NUL; m_starts holds where each begins, in the order read.
    QByteArray m_names;
    std::vector<qsizetype> m_starts;
    std::vector<std::uint32_t> m_order;
};

class Folder {
public:
    explicit Folder(QString path);
    // A folder read at path and shown as shownPath: the current directory is read as "." (its
    // own name may not be text, or may be longer than a path may be) and shown by its name.
    Folder(QString path, QString shownPath);

    // The own name, without directory; empty for the root.
    QString Name() const;
    const QString& Path() const { return m_shownPath; }

    // Every directory entry that is a directory (a link counts as what it points to), without
    // "." and "..", in name order. Throws Failure when the directory cannot be read.
    std::vector<Folder> SubFolders() const;
    // Every other entry, in name order. Throws Failure when the directory cannot be read.
    FileList Files() const;

private:
    QString m_path;
    QString m_shownPath;
};

// Created for one listing and released at its end; it holds nothing itself. The directory is
// read when a folder's sub-folders or files are asked for, not when the folder is looked up.
class FileSystemObject {
public:
    Folder GetFolder(const QString& path) const { return Folder(path); }
    Folder GetFolder(const QString& path, const QString& shownPath) const {
        return Folder(path, shownPath);
    }
};

// Name order, the order the file list shows its entries in: without regard to case (names
// compared case-folded, code unit by code unit); names equal in that keep the order the
// directory yields them. The kernel yields names in hash order, which no reader can use.
QString NameOrderKey(const QString& name);
// The positions of the names in name order. Directory names are ordered as the file list orders
// its directory entries, which the directory request writes in brackets ("[name]"): so "a b"
// comes before "a" there, as "[a b]" sorts before "[a]".
enum class NameKind { File, Directory };
std::vector<std::size_t> NameOrder(const std::vector<QString>& names, NameKind kind);
// The positions of raw file names in name order, as NameOrder orders their shown names: names
// is each raw name followed by a NUL, starts where each begins.
std::vector<std::uint32_t> FileNameOrder(const QByteArray& names,
                                         const std::vector<qsizetype>& starts);
// A raw name of such a block, without its NUL.
QByteArrayView RawNameAt(const QByteArray& names, const std::vector<qsizetype>& starts,
                         std::size_t entry);

// The full path of an entry of a directory, with one separator between them also at the root.
QString JoinPath(const QString& directory, const QString& name);

} // namespace quillon::platform
