#include "platform/filesystemobject.h"

#include <QDir>

#include <utility>

namespace quillon::platform {

QString JoinPath(const QString& directory, const QString& name) {
    const QChar separator = QDir::separator();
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

File::File(std::shared_ptr<const EntryExaminer> examiner, QString folderPath, QString name)
    : m_examiner(std::move(examiner)), m_folderPath(std::move(folderPath)) {
    m_detail.name = std::move(name);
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

Folder::Folder(QString path) : m_path(std::move(path)) {}

QString Folder::Name() const {
    const qsizetype slash = m_path.lastIndexOf(QDir::separator());
    return slash < 0 ? m_path : m_path.mid(slash + 1);
}

std::vector<Folder> Folder::SubFolders() const {
    std::vector<Folder> folders;
    for (const QString& name : ReadSubDirectoryNames(m_path)) {
        folders.emplace_back(JoinPath(m_path, name));
    }
    return folders;
}

std::vector<File> Folder::Files() const {
    std::vector<DirEntry> entries = ReadDirectory(m_path, ReadDetail::KindOnly);
    const auto examiner = std::make_shared<const EntryExaminer>(m_path);
    std::vector<File> files;
    files.reserve(entries.size());
    for (DirEntry& entry : entries) {
        if (!entry.isDirectory) {
            files.emplace_back(examiner, m_path, std::move(entry.name));
        }
    }
    return files;
}

} // namespace quillon::platform
