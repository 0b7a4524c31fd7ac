// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/direntries.h"

#include "platform/entryrequests.h"
#include "platform/localtime.h"
#include "platform/longpath.h"
#include "platform/namecharacters.h"
#include "platform/names.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

namespace quillon::platform {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// A file system may hold any 64-bit second (tmpfs does, and a copied or crafted file brings it
// along); in milliseconds most of them would not fit. Outside the years a listing shows there is
// no date to show, so such a stamp counts as unknown, and the product can never overflow.
std::optional<qint64> Millis(const struct statx_timestamp& stamp) {
    const qint64 seconds = stamp.tv_sec;
    if (seconds < kEarliestShownSecond || seconds > kLatestShownSecond) {
        return std::nullopt;
    }
    const qint64 millis = std::min<qint64>(stamp.tv_nsec, 999999999) / 1000000;
    return seconds * 1000 + millis;
}

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The kind and the mode bits always; of the rest only what is shown.
unsigned StatxMask(unsigned fields) {
    unsigned mask = STATX_TYPE | STATX_MODE;
    if (fields & field::Size) {
        mask |= STATX_SIZE;
    }
    if (fields & field::Created) {
        mask |= STATX_BTIME;
    }
    if (fields & field::Accessed) {
        mask |= STATX_ATIME;
    }
    if (fields & field::Modified) {
        mask |= STATX_MTIME;
    }
    return mask;
}

// One request, following a link, for the kind and the fields of mask.
void Ask(int fd, const char* name, unsigned mask, EntryLook& look) {
    struct statx st {};
    if (statx(fd, name, AT_NO_AUTOMOUNT, mask, &st) != 0) {
        look.error = errno;
        return;
    }
    look.error = 0;
    look.mask = st.stx_mask;
    look.mode = st.stx_mode;
    look.size = st.stx_size;
    look.btime = st.stx_btime;
    look.atime = st.stx_atime;
    look.mtime = st.stx_mtime;
}

bool IsDirectoryLook(const EntryLook& look) {
    return look.error == 0 && S_ISDIR(look.mode);
}

// The entry from the answer to Ask. Only where that failed is the entry itself asked, to tell a
// broken link from one that is gone, and from a system that cannot or will not say.
void Fill(DirEntry& entry, const EntryLook& look, int fd, const char* encodedName,
          unsigned fields) {
    // A shown name begins with "." exactly where the raw one does.
    const int hidden = encodedName[0] == '.' ? attr::Hidden : 0;
    if (look.error != 0) {
        const int error = look.error;
        // A run stopped before this entry was asked about asks nothing more.
        const bool asked = error != ECANCELED;
        struct statx link {};
        const bool there = asked && statx(fd, encodedName, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                                          STATX_TYPE, &link) == 0;
        const int linkError = asked ? (there ? 0 : errno) : error;
        const bool isLink = there && S_ISLNK(link.stx_mode);
        const bool dangling = isLink && (error == ENOENT || error == ELOOP || error == ENOTDIR);
        entry.isDirectory = false;
        entry.attributes = hidden | (isLink ? attr::Archive : 0);
        entry.size.reset();
        entry.times = {};
        if (dangling) {
            entry.examination = Examination::Dangling;
            entry.error = 0;
        } else if (!there && linkError == ENOENT) {
            entry.examination = Examination::Vanished;
            entry.error = ENOENT;
        } else {
            entry.examination = Examination::Failed;
            entry.error = there ? error : linkError;
        }
        return;
    }
    const mode_t mode = look.mode;
    entry.examination = Examination::Done;
    entry.error = 0;
    entry.isDirectory = S_ISDIR(mode);
    entry.attributes = AttributesOf(encodedName, mode);
    entry.size.reset();
    if (fields & field::Size) {
        entry.size = static_cast<qint64>(look.size);
    }
    entry.times = {};
    if ((fields & field::Created) && (look.mask & STATX_BTIME)) {
        entry.times.created = Millis(look.btime);
    }
    if (fields & field::Accessed) {
        entry.times.accessed = Millis(look.atime);
    }
    if (fields & field::Modified) {
        entry.times.modified = Millis(look.mtime);
    }
}

} // namespace

int AttributesOf(const char* encodedName, mode_t mode) {
    // A shown name begins with "." exactly where the raw one does.
    const int hidden = encodedName[0] == '.' ? attr::Hidden : 0;
    if (S_ISDIR(mode)) {
        return hidden | attr::Directory;
    }
    return hidden | (S_ISREG(mode) ? attr::Archive : attr::System);
}

// The kernel knows what mode bits do not tell: access lists, capabilities, root, read-only
// mounts and immutable files. A link counts as what it points to.
bool EntryExaminer::ReadOnly(const char* encodedName) const {
    return faccessat(m_fd, encodedName, W_OK, AT_EACCESS) != 0 && errno != ENOENT;
}

bool EntryExaminer::DirectoryRemoved() const {
    struct stat status {};
    return fstat(m_fd, &status) == 0 && status.st_nlink == 0;
}

void EntryExaminer::Examine(DirEntry& entry, const char* encodedName) const {
    EntryLook look;
    Ask(m_fd, encodedName, StatxMask(m_fields), look);
    Fill(entry, look, m_fd, encodedName, m_fields);
}

namespace {

// Throws Failure when the directory cannot be opened. A relative path is taken from base.
std::unique_ptr<DIR, DirCloser> OpenDir(const QString& path, int base = AT_FDCWD) {
    const QByteArray encoded = QFile::encodeName(path);
    int fd = openat(base, encoded.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == ENAMETOOLONG && (base == AT_FDCWD || encoded.startsWith('/'))) {
        // Longer than the system takes in one call: opened a piece at a time.
        fd = OpenLongPath(encoded, O_RDONLY | O_DIRECTORY);
    }
    if (fd < 0) {
        throw FailureFromErrno(errno);
    }
    std::unique_ptr<DIR, DirCloser> dir(fdopendir(fd));
    if (!dir) {
        const int error = errno;
        close(fd);
        throw FailureFromErrno(error);
    }
    return dir;
}

// Calls visit(item, dirFd) for every entry but "." and "..", from where the directory stream
// stands. Throws Failure when the directory cannot be read.
template <typename Visit> void ForEachEntryOf(DIR* dir, Visit visit) {
    const int dirFd = dirfd(dir);
    // A directory removed while it is open (the current one, read as ".") reads as empty; it is
    // gone, and says so.
    struct stat status {};
    if (fstat(dirFd, &status) == 0 && status.st_nlink == 0) {
        throw FailureFromErrno(ENOENT);
    }
    for (;;) {
        errno = 0;
        const dirent* item = readdir(dir);
        if (!item) {
            if (errno != 0) {
                throw FailureFromErrno(errno);
            }
            return;
        }
        if (IsDotOrDotDot(item->d_name)) {
            continue;
        }
        // A visit that answers false ends the reading there.
        if constexpr (std::is_same_v<std::invoke_result_t<Visit&, const dirent*, int>, bool>) {
            if (!visit(item, dirFd)) {
                return;
            }
        } else {
            visit(item, dirFd);
        }
    }
}

// Calls visit(item, dirFd) for every entry but "." and "..", in the order the directory yields
// them. Throws Failure when the directory cannot be opened or read.
template <typename Visit> void ForEachEntry(const QString& path, Visit visit) {
    const std::unique_ptr<DIR, DirCloser> dir = OpenDir(path);
    ForEachEntryOf(dir.get(), visit);
}

// Whether the directory read tells the entry's kind; a link's is what it points to.
bool KindKnown(const dirent* item) {
    return item->d_type != DT_UNKNOWN && item->d_type != DT_LNK;
}

// Entries of a directory read, gathered: names with their NULs in one block, where each begins,
// and what the read told of its kind.
struct NameBatch {
    enum Kind : std::uint8_t { File, Directory, Unknown };
    QByteArray names;
    std::vector<qsizetype> starts;
    std::vector<Kind> kinds;
    // Whether the read told the entry is a symbolic link.
    std::vector<bool> links;
    // Places of the entries of unknown kind.
    std::vector<std::size_t> unknown;

    void Add(const dirent* item) {
        starts.push_back(names.size());
        names.append(item->d_name, qsizetype(std::strlen(item->d_name)) + 1);
        links.push_back(item->d_type == DT_LNK);
        if (KindKnown(item)) {
            kinds.push_back(item->d_type == DT_DIR ? Directory : File);
        } else {
            unknown.push_back(kinds.size());
            kinds.push_back(Unknown);
        }
    }
    const char* Name(std::size_t i) const { return names.constData() + starts[i]; }
    QByteArrayView View(std::size_t i) const { return RawNameAt(names, starts, i); }
    void Clear() {
        names.resize(0);
        starts.clear();
        kinds.clear();
        links.clear();
        unknown.clear();
    }
};

// Asks the kinds the read did not tell, with the mask given, one request per entry, handing
// each answer with its entry's place to take, in order.
template <typename Take>
void AskUnknownKinds(const NameBatch& batch, int dirFd, unsigned mask,
                     const std::atomic<bool>* stop, Take take) {
    OrderedRequests requests(
        batch.unknown.size(),
        [&](std::size_t position, EntryLook& look) {
            Ask(dirFd, batch.Name(batch.unknown[position]), mask, look);
        },
        stop);
    while (!requests.AtEnd()) {
        const std::size_t position = requests.Position();
        take(batch.unknown[position], requests.Next());
    }
}

} // namespace

QString ShownName(const QString& decodedName) {
    const auto isControl = [](QChar c) { return IsUnsafeToShow(c.unicode()); };
    // Most names hold none: those are returned as they are, without a copy.
    if (std::none_of(decodedName.cbegin(), decodedName.cend(), isControl)) {
        return decodedName;
    }
    QString shown = decodedName;
    std::replace_if(shown.begin(), shown.end(), isControl, QChar(u'?'));
    return shown;
}

QString ShownName(const QByteArray& rawName) {
    return ShownName(QFile::decodeName(rawName));
}

void AppendShownName(QString& out, QByteArrayView rawName) {
    const bool ascii = std::all_of(rawName.begin(), rawName.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        out += ShownName(rawName.toByteArray());
        return;
    }
    const qsizetype start = out.size();
    out.resize(start + rawName.size());
    QChar* to = out.data() + start;
    for (const char c : rawName) {
        *to++ = QLatin1Char(c < 0x20 || c == 0x7f ? '?' : c);
    }
}

std::vector<DirEntry> ReadDirectory(const QString& path) {
    std::vector<DirEntry> entries;
    std::optional<EntryExaminer> examiner;
    ForEachEntry(path, [&](const dirent* item, int dirFd) {
        DirEntry entry;
        entry.rawName = QByteArray(item->d_name);
        entry.name = ShownName(entry.rawName);
        if (!examiner) {
            examiner.emplace(dirFd);
        }
        examiner->Examine(entry, item->d_name);
        if (entry.examination == Examination::Done && examiner->ReadOnly(item->d_name)) {
            entry.attributes |= attr::ReadOnly;
        }
        entries.push_back(std::move(entry));
    });
    return entries;
}

namespace {

void VisitNamesAndKindsOf(DIR* dir,
                          const std::function<bool(QByteArrayView name, bool isDirectory)>& visit,
                          const std::function<bool(QByteArrayView name)>& wanted,
                          const std::atomic<bool>* stop) {
    // Enough that slow answers are asked many at once, few enough that a huge directory is not
    // held whole.
    constexpr std::size_t kBatch = 4096;
    const int dirFd = dirfd(dir);
    NameBatch batch;
    bool going = true;
    // Each entry is visited as soon as its kind is known, not once the whole batch is: on a
    // slow share a reader shows the first entries while the later ones are still asked.
    const auto visitBatch = [&] {
        OrderedRequests requests(
            batch.unknown.size(),
            [&](std::size_t position, EntryLook& look) {
                Ask(dirFd, batch.Name(batch.unknown[position]), STATX_TYPE, look);
            },
            stop);
        for (std::size_t i = 0; going && i < batch.starts.size(); ++i) {
            if (batch.kinds[i] == NameBatch::Unknown) {
                batch.kinds[i] =
                    IsDirectoryLook(requests.Next()) ? NameBatch::Directory : NameBatch::File;
            }
            going = visit(batch.View(i), batch.kinds[i] == NameBatch::Directory);
        }
        batch.Clear();
    };
    ForEachEntryOf(dir, [&](const dirent* item, int) {
        if (wanted && !wanted(QByteArrayView(item->d_name, qsizetype(std::strlen(item->d_name))))) {
            return true;
        }
        batch.Add(item);
        if (batch.starts.size() >= kBatch) {
            visitBatch();
        }
        return going;
    });
    if (going) {
        visitBatch();
    }
}

} // namespace

void VisitNamesAndKinds(const QString& path,
                        const std::function<bool(QByteArrayView name, bool isDirectory)>& visit,
                        const std::function<bool(QByteArrayView name)>& wanted,
                        const std::atomic<bool>* stop) {
    const std::unique_ptr<DIR, DirCloser> dir = OpenDir(path);
    VisitNamesAndKindsOf(dir.get(), visit, wanted, stop);
}

void VisitNamesAndKinds(const HeldDirectory& base, const QString& path,
                        const std::function<bool(QByteArrayView name, bool isDirectory)>& visit,
                        const std::function<bool(QByteArrayView name)>& wanted,
                        const std::atomic<bool>* stop) {
    const std::unique_ptr<DIR, DirCloser> dir = OpenDir(path, base.Fd());
    VisitNamesAndKindsOf(dir.get(), visit, wanted, stop);
}

HeldDirectory HeldDirectory::Current() {
    const int fd = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        throw FailureFromErrno(errno);
    }
    return HeldDirectory(fd);
}

HeldDirectory::HeldDirectory(HeldDirectory&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

HeldDirectory& HeldDirectory::operator=(HeldDirectory&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

HeldDirectory::~HeldDirectory() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

bool HeldDirectory::IsRootOfFileSystem() const {
    struct stat self {};
    struct stat parent {};
    if (fstatat(m_fd, "", &self, AT_EMPTY_PATH) != 0 || fstatat(m_fd, "..", &parent, 0) != 0) {
        return false;
    }
    return self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
}

namespace {

class OpenDirectory : public DirectorySource {
public:
    explicit OpenDirectory(std::unique_ptr<DIR, DirCloser> dir)
        : m_dir(std::move(dir)), m_examiner(dirfd(m_dir.get())) {}

    void Prepare(unsigned fields, const std::atomic<bool>* stop) override {
        m_examiner = EntryExaminer(dirfd(m_dir.get()), fields);
        m_stop = stop;
    }

    void ReadNames(std::vector<QString>& directories, QByteArray& fileNames,
                   std::vector<qsizetype>& fileStarts) override {
        NameBatch batch;
        ForEachEntryOf(m_dir.get(), [&](const dirent* item, int) { batch.Add(item); });
        // The request that tells an unknown kind asks the listing's fields too: a file's
        // answer is kept for its examination, which then asks nothing.
        std::vector<EntryLook> looks(batch.unknown.size());
        std::vector<std::uint32_t> lookOf;
        if (!batch.unknown.empty()) {
            lookOf.assign(batch.starts.size(), kNoLook);
        }
        std::uint32_t taken = 0;
        AskUnknownKinds(batch, m_examiner.Fd(), StatxMask(m_examiner.Fields()), m_stop,
                        [&](std::size_t i, const EntryLook& look) {
                            batch.kinds[i] =
                                IsDirectoryLook(look) ? NameBatch::Directory : NameBatch::File;
                            lookOf[i] = taken;
                            looks[taken++] = look;
                        });
        // The files' names stay where they were read, moved down over the sub-directories'
        // among them: a directory of a million files holds its names once, not twice.
        char* const block = batch.names.data();
        const qsizetype total = batch.names.size();
        qsizetype written = 0;
        std::size_t files = 0;
        for (std::size_t i = 0; i < batch.starts.size(); ++i) {
            const qsizetype start = batch.starts[i];
            const qsizetype end = i + 1 < batch.starts.size() ? batch.starts[i + 1] : total;
            if (batch.kinds[i] == NameBatch::Directory) {
                const QByteArray name(block + start, end - start - 1);
                directories.push_back(ShownName(name));
                m_directoryNames.push_back(name);
                m_directoryLinks.push_back(batch.links[i]);
                continue;
            }
            if (written != start) {
                std::memmove(block + written, block + start, std::size_t(end - start));
            }
            batch.starts[files] = written;
            if (!lookOf.empty()) {
                m_fileLook.push_back(lookOf[i]);
            }
            written += end - start;
            ++files;
        }
        batch.names.resize(written);
        // The room the block grew into beyond its names goes back.
        batch.names.squeeze();
        batch.starts.resize(files);
        if (fileNames.isEmpty() && fileStarts.empty()) {
            fileNames = std::move(batch.names);
            fileStarts = std::move(batch.starts);
        } else {
            for (const qsizetype start : batch.starts) {
                fileStarts.push_back(fileNames.size() + start);
            }
            fileNames.append(batch.names);
        }
        m_looks = std::move(looks);
    }
    void SubDirectories(std::vector<QByteArray>& rawNames,
                        std::vector<bool>& links) const override {
        rawNames = m_directoryNames;
        links = m_directoryLinks;
    }
    void WillExamine(const QByteArray& fileNames, const std::vector<qsizetype>& fileStarts,
                     std::vector<std::uint32_t> order) override {
        // The caller's, kept as long as this source: a copy would cost a million files' starts.
        m_names = &fileNames;
        m_starts = &fileStarts;
        m_order = std::move(order);
        m_requests = std::make_unique<OrderedRequests>(
            m_order.size(),
            [this](std::size_t position, EntryLook& look) {
                const std::uint32_t file = m_order[position];
                if (file < m_fileLook.size() && m_fileLook[file] != kNoLook) {
                    look = m_looks[m_fileLook[file]];
                    return;
                }
                Ask(m_examiner.Fd(), m_names->constData() + (*m_starts)[file],
                    StatxMask(m_examiner.Fields()), look);
            },
            m_stop);
    }
    void Examine(DirEntry& entry, const char* encodedName) const override {
        m_examiner.Examine(entry, encodedName);
    }
    void ExamineFile(DirEntry& entry, std::size_t fileIndex, const char* encodedName) override {
        if (m_requests && !m_requests->AtEnd() && m_order[m_requests->Position()] == fileIndex) {
            Fill(entry, m_requests->Next(), m_examiner.Fd(), encodedName, m_examiner.Fields());
        } else if (fileIndex < m_fileLook.size() && m_fileLook[fileIndex] != kNoLook) {
            Fill(entry, m_looks[m_fileLook[fileIndex]], m_examiner.Fd(), encodedName,
                 m_examiner.Fields());
        } else {
            m_examiner.Examine(entry, encodedName);
        }
    }
    bool AnswerReady(std::size_t fileIndex) const override {
        if (m_requests && !m_requests->AtEnd() && m_order[m_requests->Position()] == fileIndex) {
            return m_requests->NextReady();
        }
        return true;
    }
    bool ReadOnly(const char* encodedName) const override {
        return m_examiner.ReadOnly(encodedName);
    }
    std::optional<Failure> Removal() const override {
        if (m_examiner.DirectoryRemoved()) {
            return FailureFromErrno(ENOENT);
        }
        return std::nullopt;
    }

private:
    static constexpr std::uint32_t kNoLook = 0xffffffff;

    std::unique_ptr<DIR, DirCloser> m_dir;
    EntryExaminer m_examiner;
    const std::atomic<bool>* m_stop = nullptr;
    // The sub-directories' raw names and which of them the read told are links.
    std::vector<QByteArray> m_directoryNames;
    std::vector<bool> m_directoryLinks;
    // The answers that came with the kinds, and which file's each is.
    std::vector<EntryLook> m_looks;
    std::vector<std::uint32_t> m_fileLook;
    // The files to be examined, in order, and the requests for them; the names are the
    // writer's.
    const QByteArray* m_names = nullptr;
    const std::vector<qsizetype>* m_starts = nullptr;
    std::vector<std::uint32_t> m_order;
    std::unique_ptr<OrderedRequests> m_requests;
};

} // namespace

std::unique_ptr<DirectorySource> OpenDirectorySource(const QString& path) {
    return std::make_unique<OpenDirectory>(OpenDir(path));
}

std::unique_ptr<DirectorySource> DirectorySourceAt(int directoryFd) {
    // A descriptor of its own for the directory stream, which closes it; it shares the open
    // directory, so nothing is looked up again.
    const int fd = fcntl(directoryFd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        throw FailureFromErrno(errno);
    }
    DIR* dir = fdopendir(fd);
    if (!dir) {
        const int error = errno;
        ::close(fd);
        throw FailureFromErrno(error);
    }
    rewinddir(dir);
    return std::make_unique<OpenDirectory>(std::unique_ptr<DIR, DirCloser>(dir));
}

} // namespace quillon::platform
