// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/directoryrequest.h"

#include "platform/direntries.h"
#include "platform/names.h"
#include "platform/wildcard.h"

#include <QFile>

#include <sys/stat.h>

namespace quillon::platform {
namespace {

// These are the attribute bits a DDL_EXCLUSIVE request can select files by; directories never
// reach that test in Listed.
constexpr int kFileAttributes = attr::ReadOnly | attr::Hidden | attr::System | attr::Archive;

// A directory is the root when ".." names the same device and inode as the directory itself. If
// either stat fails, it counts as not the root, so "[..]" is still offered.
bool IsRootOfFileSystem(const QByteArray& directory) {
    struct stat self {};
    struct stat parent {};
    if (stat(directory.constData(), &self) != 0 ||
        stat((directory + "/..").constData(), &parent) != 0) {
        return false;
    }
    return self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
}

// Hidden and system entries are dropped first unless their DDL bit is set, so a hidden directory
// under DDL_DIRECTORY alone is dropped. Past that, directories depend only on DDL_DIRECTORY. Files
// pass unless DDL_EXCLUSIVE is set, in which case one of their file attributes must also be in the
// word.
bool Listed(bool isDirectory, int attributes, int word) {
    if ((attributes & attr::Hidden) && !(word & DDL_HIDDEN)) {
        return false;
    }
    if ((attributes & attr::System) && !(word & DDL_SYSTEM)) {
        return false;
    }
    if (isDirectory) {
        return (word & DDL_DIRECTORY) != 0;
    }
    if (!(word & DDL_EXCLUSIVE)) {
        return true;
    }
    return (attributes & word & kFileAttributes) != 0;
}

// Name and kind settle the answer unless read-only, system or regular files have to be told
// apart.
bool NeedsFullDetail(int word) {
    // Without DDL_EXCLUSIVE and without DDL_SYSTEM, system files have to be dropped, and only the
    // full read tells them from regular files. With DDL_SYSTEM they pass anyway.
    if (word & DDL_EXCLUSIVE) {
        return (word & (DDL_READONLY | DDL_SYSTEM | DDL_ARCHIVE)) != 0;
    }
    return !(word & DDL_SYSTEM);
}

} // namespace

// Each span records where its text and name begin in the shared buffers, so Text and Name slice
// them without copying.
void RequestEntries::Append(QStringView text, EntryKind kind, QByteArrayView name) {
    m_spans.push_back({m_texts.size(), m_names.size(), static_cast<qint32>(text.size()),
                       static_cast<qint32>(name.size()), kind});
    m_texts.append(text);
    m_names.append(name);
}

// The other object's offsets are shifted by this object's buffer sizes, taken before the append,
// so they point into the joined buffers.
void RequestEntries::AppendAll(const RequestEntries& other) {
    const qsizetype textBase = m_texts.size();
    const qsizetype nameBase = m_names.size();
    m_texts.append(other.m_texts);
    m_names.append(other.m_names);
    m_spans.reserve(m_spans.size() + other.m_spans.size());
    for (Span span : other.m_spans) {
        span.text += textBase;
        span.name += nameBase;
        m_spans.push_back(span);
    }
}

// Assigning fresh empty containers releases their storage, where vector::clear would keep its
// capacity.
void RequestEntries::Clear() {
    m_texts = QString();
    m_names = QByteArray();
    m_spans = std::vector<Span>();
}

// If a Failure occurs during the walk, the partial names are dropped and only directory is kept,
// with read false. Callers can then tell an unreadable directory from an empty one.
DirectoryNamesAndKinds ReadNamesAndKinds(const QString& directory) {
    DirectoryNamesAndKinds read;
    read.directory = directory;
    try {
        VisitNamesAndKinds(directory, [&](QByteArrayView rawName, bool isDirectory) {
            read.starts.push_back(read.names.size());
            read.names.append(rawName);
            read.names.append('\0');
            read.directories.push_back(isDirectory);
            return true;
        });
        read.read = true;
    } catch (const Failure&) {
        read = DirectoryNamesAndKinds();
        read.directory = directory;
    }
    return read;
}

RequestPattern SplitRequestPattern(const QString& pattern) {
    RequestPattern split;
    if (pattern.isEmpty() || pattern.contains(QChar(u'\0'))) {
        return split;
    }
    const qsizetype slash = pattern.lastIndexOf(u'/');
    split.wildcard = pattern.mid(slash + 1);
    split.directory = slash < 0 ? QStringLiteral(".") : pattern.left(slash + 1);
    split.valid = !split.wildcard.isEmpty();
    return split;
}

struct RequestRule::Matcher {
    explicit Matcher(const QString& wildcard) : wildcard(wildcard) {}
    Wildcard wildcard;
};

RequestRule::RequestRule(const QString& wildcard, int attributeWord)
    : m_word(attributeWord), m_matcher(std::make_unique<Matcher>(wildcard)) {}

RequestRule::~RequestRule() = default;

bool RequestRule::NamesAndKindsSuffice() const {
    return !NeedsFullDetail(m_word);
}

// Attributes are built from the name and kind exactly as the names-only path of
// DirectoryRequestBlock builds them, so the answers agree when NamesAndKindsSuffice holds.
bool RequestRule::Takes(const QString& shownName, QByteArrayView rawName, bool isDirectory) const {
    const int attributes = (isDirectory ? attr::Directory : attr::Archive) |
                           (rawName.startsWith('.') ? attr::Hidden : 0);
    return m_matcher->wildcard.Matches(shownName) && Listed(isDirectory, attributes, m_word);
}

bool RequestRule::TakesParent() const {
    return (m_word & DDL_DIRECTORY) && m_matcher->wildcard.Matches(QStringLiteral(".."));
}

RequestEntries DirectoryRequestBlock(const QString& pattern, int attributeWord) {
    return DirectoryRequestBlock(pattern, attributeWord, DirectoryNamesAndKinds{});
}

RequestEntries DirectoryRequestBlock(const QString& pattern, int attributeWord,
                                     const DirectoryNamesAndKinds& read) {
    RequestEntries block;
    const RequestPattern split = SplitRequestPattern(pattern);
    if (!split.valid) {
        return block;
    }
    const QString& directory = split.directory;
    const Wildcard matcher(split.wildcard);
    const auto add = [&](const QString& shown, bool isDirectory, int attributes,
                         QByteArrayView rawName) {
        if (!matcher.Matches(shown)) {
            return;
        }
        if (!Listed(isDirectory, attributes, attributeWord)) {
            return;
        }
        if (isDirectory) {
            // "src" is shown as "[src]", while rawName keeps the file system's bytes, which are
            // used to enter it.
            block.Append(QString(u'[' + shown + u']'), EntryKind::Directory, rawName);
        } else {
            block.Append(shown, EntryKind::File, rawName);
        }
    };
    try {
        if (NeedsFullDetail(attributeWord)) {
            for (const DirEntry& entry : ReadDirectory(directory)) {
                add(entry.name, entry.isDirectory, entry.attributes, entry.rawName);
            }
        } else {
            // Name and kind settle it: nothing per entry is kept but its text and name.
            const auto visit = [&](QByteArrayView rawName, bool isDirectory) {
                const QString shown =
                    ShownName(QByteArray::fromRawData(rawName.data(), rawName.size()));
                const int attributes = (isDirectory ? attr::Directory : attr::Archive) |
                                       (rawName.startsWith('.') ? attr::Hidden : 0);
                add(shown, isDirectory, attributes, rawName);
                return true;
            };
            // read is reused only when its directory string equals the pattern's exactly. A failed
            // earlier read of that same directory yields nothing rather than reading it again.
            if (read.directory.isEmpty() || read.directory != directory) {
                VisitNamesAndKinds(directory, visit);
            } else if (!read.read) {
                return {};
            } else {
                for (std::size_t i = 0; i < read.starts.size(); ++i) {
                    visit(RawNameAt(read.names, read.starts, i), read.directories[i]);
                }
            }
        }
    } catch (const Failure&) {
        // A Failure partway through discards every entry gathered so far, so a request yields all
        // of its entries or none.
        return {};
    }
    // The parent is appended after the listing, and only when DDL_DIRECTORY is set, the wildcard
    // matches "..", and the directory is not the file-system root.
    if ((attributeWord & DDL_DIRECTORY) && matcher.Matches(QStringLiteral("..")) &&
        !IsRootOfFileSystem(QFile::encodeName(directory))) {
        block.Append(u"[..]", EntryKind::Parent, "..");
    }
    return block;
}

} // namespace quillon::platform
