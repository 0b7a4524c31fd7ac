#include "platform/directoryrequest.h"

#include "platform/direntries.h"

#include <QFile>

#include <sys/stat.h>

namespace quillon::platform {
namespace {

constexpr int kFileAttributes = attr::ReadOnly | attr::Hidden | attr::System | attr::Archive;

// The UTF-16 code units of the character at i: two for a surrogate pair, which "?" and every
// step of a star must take as one character.
qsizetype CharWidth(QStringView text, qsizetype i) {
    return i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// Case-folds character by character, as the walk below compares characters. QString's own
// folding turns unpaired surrogates into U+FFFD, but only in a text that holds something else to
// fold, so one name would match a wildcard or not depending on the letters beside them.
QString Folded(const QString& text) {
    QString folded;
    bool changed = false;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = CharWidth(text, i);
        const char32_t c =
            width == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const char32_t f = QChar::toCaseFolded(c);
        if (f != c && !changed) {
            changed = true;
            folded.reserve(text.size());
            folded = text.left(i);
        }
        if (changed) {
            if (QChar::requiresSurrogates(f)) {
                folded += QChar(QChar::highSurrogate(f));
                folded += QChar(QChar::lowSurrogate(f));
            } else {
                folded += QChar(static_cast<char16_t>(f));
            }
        }
        i += width;
    }
    return changed ? folded : text;
}

// Classic wildcard walk with one remembered star, character by character (not code unit by code
// unit): linear for the usual patterns, never exponential.
bool Glob(QStringView name, QStringView wildcard) {
    qsizetype n = 0;
    qsizetype w = 0;
    qsizetype starAt = -1;
    qsizetype resumeAt = 0;
    while (n < name.size()) {
        const qsizetype nameWidth = CharWidth(name, n);
        if (w < wildcard.size() && wildcard[w] == u'*') {
            starAt = w++;
            resumeAt = n;
            continue;
        }
        if (w < wildcard.size()) {
            const qsizetype wildWidth = CharWidth(wildcard, w);
            if (wildcard[w] == u'?') {
                n += nameWidth;
                ++w;
                continue;
            }
            if (wildWidth == nameWidth &&
                wildcard.sliced(w, wildWidth) == name.sliced(n, nameWidth)) {
                n += nameWidth;
                w += wildWidth;
                continue;
            }
        }
        if (starAt < 0) {
            return false;
        }
        w = starAt + 1;
        resumeAt += CharWidth(name, resumeAt);
        n = resumeAt;
    }
    while (w < wildcard.size() && wildcard[w] == u'*') {
        ++w;
    }
    return w == wildcard.size();
}

bool MatchesAll(const QString& wildcard) {
    return wildcard == QLatin1String("*") || wildcard == QLatin1String("*.*");
}

bool IsRootOfFileSystem(const QByteArray& directory) {
    struct stat self {};
    struct stat parent {};
    if (stat(directory.constData(), &self) != 0 ||
        stat((directory + "/..").constData(), &parent) != 0) {
        return false;
    }
    return self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
}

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
    if (word & DDL_EXCLUSIVE) {
        return (word & (DDL_READONLY | DDL_SYSTEM | DDL_ARCHIVE)) != 0;
    }
    return !(word & DDL_SYSTEM);
}

// Both sides already case-folded.
bool MatchesFolded(const QString& foldedName, const QString& foldedWildcard) {
    if (Glob(foldedName, foldedWildcard)) {
        return true;
    }
    return foldedWildcard.endsWith(QLatin1String(".*")) &&
           Glob(foldedName, QStringView(foldedWildcard).chopped(2));
}

} // namespace

bool MatchesWildcard(const QString& name, const QString& wildcard) {
    return MatchesAll(wildcard) || MatchesFolded(Folded(name), Folded(wildcard));
}

QStringList DirectoryRequestEntries(const QString& pattern, int attributeWord) {
    const RequestEntries block = DirectoryRequestBlock(pattern, attributeWord);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(block.size()));
    for (std::size_t i = 0; i < block.size(); ++i) {
        texts.append(block.Text(i).toString());
    }
    return texts;
}

void RequestEntries::Append(QStringView text, EntryKind kind, QByteArrayView name) {
    m_spans.push_back({m_texts.size(), m_names.size(), static_cast<qint32>(text.size()),
                       static_cast<qint32>(name.size()), kind});
    m_texts.append(text);
    m_names.append(name);
}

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

void RequestEntries::Clear() {
    m_texts = QString();
    m_names = QByteArray();
    m_spans = std::vector<Span>();
}

RequestEntries DirectoryRequestBlock(const QString& pattern, int attributeWord) {
    RequestEntries block;
    // A NUL would cut the path short on its way to the system and name another directory.
    if (pattern.isEmpty() || pattern.contains(QChar(u'\0'))) {
        return block;
    }
    const qsizetype slash = pattern.lastIndexOf(u'/');
    const QString wildcard = pattern.mid(slash + 1);
    if (wildcard.isEmpty()) {
        return block;
    }
    const QString directory = slash < 0 ? QStringLiteral(".") : pattern.left(slash + 1);

    const bool all = MatchesAll(wildcard);
    // Folded once, not once per entry.
    const QString foldedWildcard = Folded(wildcard);
    const auto add = [&](const QString& shown, bool isDirectory, int attributes,
                         QByteArrayView rawName) {
        if (!all && !MatchesFolded(Folded(shown), foldedWildcard)) {
            return;
        }
        if (!Listed(isDirectory, attributes, attributeWord)) {
            return;
        }
        if (isDirectory) {
            block.Append(QString(u'[' + shown + u']'), EntryKind::Directory, rawName);
        } else {
            block.Append(shown, EntryKind::File, rawName);
        }
    };
    try {
        if (NeedsFullDetail(attributeWord)) {
            for (const DirEntry& entry : ReadDirectory(directory, ReadDetail::Full)) {
                add(entry.name, entry.isDirectory, entry.attributes, entry.rawName);
            }
        } else {
            // Name and kind settle it: nothing per entry is kept but its text and name.
            VisitNamesAndKinds(directory, [&](QByteArrayView rawName, bool isDirectory) {
                const QString shown =
                    ShownName(QByteArray::fromRawData(rawName.data(), rawName.size()));
                const int attributes = (isDirectory ? attr::Directory : attr::Archive) |
                                       (rawName.startsWith('.') ? attr::Hidden : 0);
                add(shown, isDirectory, attributes, rawName);
                return true;
            });
        }
    } catch (const Failure&) {
        return {};
    }
    if ((attributeWord & DDL_DIRECTORY) &&
        (all || MatchesWildcard(QStringLiteral(".."), wildcard)) &&
        !IsRootOfFileSystem(QFile::encodeName(directory))) {
        block.Append(u"[..]", EntryKind::Parent, "..");
    }
    return block;
}

} // namespace quillon::platform
