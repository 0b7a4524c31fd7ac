/*
 * Lists a folder's sub-folders and files in name order, and reads each file's properties only when
 * they are first asked for. A Folder reads its directory at its read path and orders the names
 * through NameOrder. It joins each child's read path and shown path from its own. The Files of one
 * listing share one EntryExaminer made for the read path. Each File fills its DirEntry through
 * that examiner on its first property query, and it caches the read-only answer separately.
 */
#include "platform/filesystemobject.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <numeric>
#include <utility>

namespace quillon::platform {

QString NameOrderKey(const QString& name) {
    return name.toCaseFolded();
}

std::vector<std::size_t> NameOrder(const std::vector<QString>& names, NameKind kind) {
    // Each name is folded once; the sort then compares plain code units.
    std::vector<QString> keys;
    keys.reserve(names.size());
    for (const QString& name : names) {
        // Directory names are folded together with their brackets, so "a-b" ("[a-b]") sorts before
        // "a" ("[a]"), because '-' is below ']'. File names are folded bare, so "a" comes before
        // "a-b".
        keys.push_back(kind == NameKind::Directory ? NameOrderKey(u'[' + name + u']')
                                                   : NameOrderKey(name));
    }
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The stable sort keeps names whose folded keys are equal, such as "Readme" and "README", in
    // the order the directory gave them.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
}

QString JoinPath(const QString& directory, const QString& name) {
    const QChar separator = QDir::separator();
    // At the root, "/" plus "etc" gives "/etc" rather than "//etc"; elsewhere, "/home" plus "x"
    // gets one separator and becomes "/home/x".
    if (directory.endsWith(separator)) {
        return directory + name;
    }
    QString path;
    path.reserve(directory.size() + 1 + name.size());
    path += directory;
    path += separator;
    path += name;
    return path;
}

File::File(std::shared_ptr<const EntryExaminer> examiner, QString folderPath, QString name,
           QByteArray rawName)
    : m_examiner(std::move(examiner)), m_folderPath(std::move(folderPath)) {
    m_detail.name = std::move(name);
    m_detail.rawName = std::move(rawName);
}

const DirEntry& File::Detail() const {
    if (!m_examined) {
        m_examiner->Examine(m_detail);
        m_examined = true;
    }
    return m_detail;
}

QString File::Path() const {
    return JoinPath(m_folderPath, m_detail.name);
}

int File::Attributes() const {
    const DirEntry& detail = Detail();
    if (!detail.statOk) {
        return detail.attributes;
    }
    if (!m_readOnly) {
        // When the stat succeeded, the read-only answer is asked of the examiner by raw name on
        // the first call and cached for later calls.
        m_readOnly = m_examiner->ReadOnly(detail.rawName.constData());
    }
    return detail.attributes | (*m_readOnly ? attr::ReadOnly : 0);
}

int File::AttributesWithoutReadOnly() const {
    return Detail().attributes;
}

std::optional<qint64> File::Size() const {
    return Detail().size;
}

std::optional<qint64> File::DateCreated() const {
    return Detail().times.created;
}

std::optional<qint64> File::DateLastAccessed() const {
    return Detail().times.accessed;
}

std::optional<qint64> File::DateLastModified() const {
    return Detail().times.modified;
}

Folder::Folder(QString path) : m_path(path), m_shownPath(std::move(path)) {}

Folder::Folder(QString path, QString shownPath)
    : m_path(std::move(path)), m_shownPath(std::move(shownPath)) {}

QString Folder::Name() const {
    // For "/home/user" the last separator yields "user". For the root "/" the separator sits at 0,
    // so the result is empty. A path with no separator is returned whole.
    const qsizetype slash = m_shownPath.lastIndexOf(QDir::separator());
    return slash < 0 ? m_shownPath : m_shownPath.mid(slash + 1);
}

std::vector<Folder> Folder::SubFolders() const {
    const std::vector<QString> names = ReadSubDirectoryNames(m_path);
    std::vector<Folder> folders;
    folders.reserve(names.size());
    for (std::size_t index : NameOrder(names, NameKind::Directory)) {
        folders.emplace_back(JoinPath(m_path, names[index]), JoinPath(m_shownPath, names[index]));
    }
    return folders;
}

std::vector<File> Folder::Files() const {
    std::vector<DirEntry> entries = ReadDirectory(m_path, ReadDetail::KindOnly);
    std::vector<QString> names;
    std::vector<QByteArray> rawNames;
    names.reserve(entries.size());
    rawNames.reserve(entries.size());
    for (DirEntry& entry : entries) {
        if (!entry.isDirectory) {
            names.push_back(std::move(entry.name));
            rawNames.push_back(std::move(entry.rawName));
        }
    }
    entries.clear();
    // The directory entries are dropped once their names are taken, and a single examiner then
    // serves every File of this listing.
    const auto examiner = std::make_shared<const EntryExaminer>(m_path);
    std::vector<File> files;
    files.reserve(names.size());
    for (std::size_t index : NameOrder(names, NameKind::File)) {
        // Files get the shown path, so Path() shows that path. Moving out of names is sound
        // because each index occurs once in the order.
        files.emplace_back(examiner, m_shownPath, std::move(names[index]),
                           std::move(rawNames[index]));
    }
    return files;
}

} // namespace quillon::platform
