#include "listing/listingreader.h"

#include "listing/datetimetext.h"
#include "listing/listingengine.h"
#include "listing/modformatfilesize.h"
#include "platform/direntries.h"
#include "platform/filesystemobject.h"
#include "shared/fixedtexts.h"
#include "shared/interfacetexts.h"

#include <QLocale>

namespace quillon {
namespace {

// Chunks in all: one being read, one being written, the rest waiting. A few are enough to keep
// both sides busy; more would only hold memory.
constexpr std::size_t kChunkCount = 5;
// The first chunk holds one line, so that it shows at once; the next ones grow until a chunk
// holds about kChunkChars characters (or kMaxEntries entries, when most are left out).
constexpr std::size_t kFirstChunkEntries[] = {1, 16, 256};
constexpr std::size_t kMaxEntries = 4096;
constexpr qsizetype kChunkChars = 32 * 1024;
// In ReaderUse::Window the chunks before this one are made only when the window asks for them,
// after its event turn for their first entry: the first entry is examined after its own turn,
// the next sixteen after the second's, so a short run sees what was done to the directory at
// its first turns, as it did before the reader had a thread. From there on the reader runs
// ahead.
constexpr std::size_t kOnDemandChunks = 2;

std::size_t EntryLimit(std::size_t chunkIndex) {
    return chunkIndex < std::size(kFirstChunkEntries) ? kFirstChunkEntries[chunkIndex]
                                                      : kMaxEntries;
}

} // namespace

struct ListingReader::Chunk {
    struct Mark {
        std::uint32_t end = 0;     // where the line ends, and the next begins
        std::uint32_t name = 0;    // where the bare name begins
        std::uint32_t nameEnd = 0; // where it ends
        ListedEntry::Kind kind = ListedEntry::Kind::Directory;
    };
    QString text;
    std::vector<Mark> marks;
};

// Everything the thread reads and writes with: the directory, the options as they were at the
// start, the texts and the formats, all taken on the window's thread before it starts.
class ListingReader::Writer {
public:
    Writer(std::unique_ptr<platform::DirectorySource> source, const QString& directory,
           const ListingOptions& options, ReaderUse use)
        : m_source(std::move(source)), m_sizes(m_locale), m_dateText(m_locale),
          m_dates(m_dateText) {
        const auto on = [&](ListingOption option) { return options.IsOn(option); };
        m_systemFiles = on(ListingOption::SystemFiles);
        m_hiddenFiles = on(ListingOption::HiddenFiles);
        m_size = on(ListingOption::FileSize);
        m_created = on(ListingOption::Created);
        m_accessed = on(ListingOption::Accessed);
        m_modified = on(ListingOption::Modified);
        if (on(ListingOption::MarkDirectories)) {
            m_directoryMark = QLatin1String(fixed::kDirectoryMark);
        }
        // The window chooses between path and name per line; a stream lists as the options say.
        if (use == ReaderUse::Window || !on(ListingOption::FilesOnly)) {
            m_pathPrefix = platform::JoinPath(platform::ShownName(directory), QString());
        }
        if (m_size) {
            m_sizeLabel = LoadResString(TextId::SizeField);
        }
        if (m_created) {
            m_createdLabel = LoadResString(TextId::CreatedField);
        }
        if (m_accessed) {
            m_accessedLabel = LoadResString(TextId::AccessedField);
        }
        if (m_modified) {
            m_modifiedLabel = LoadResString(TextId::ModifiedField);
        }
    }

    // Reads the names in one pass and sorts them. Throws Failure.
    void ReadNames() {
        m_source->ReadNames(m_directories, m_fileNames, m_fileStarts);
        m_directoryOrder = platform::NameOrder(m_directories, platform::NameKind::Directory);
        m_fileOrder = platform::FileNameOrder(m_fileNames, m_fileStarts);
    }

    std::size_t DirectoryCount() const { return m_directories.size(); }
    std::size_t FileCount() const { return m_fileStarts.size(); }

    void WriteDirectory(std::size_t position, Chunk& chunk) const {
        const QString& name = m_directories[m_directoryOrder[position]];
        QString& text = chunk.text;
        Chunk::Mark mark;
        mark.kind = ListedEntry::Kind::Directory;
        text += m_directoryMark;
        mark.name = static_cast<std::uint32_t>(text.size());
        text += name;
        mark.nameEnd = static_cast<std::uint32_t>(text.size());
        text += QLatin1String("\r\n");
        mark.end = static_cast<std::uint32_t>(text.size());
        chunk.marks.push_back(mark);
    }

    void WriteFile(std::size_t position, Chunk& chunk) {
        const QByteArrayView raw =
            platform::RawNameAt(m_fileNames, m_fileStarts, m_fileOrder[position]);
        // The block holds each name with its NUL, so the view is a C string as it is.
        const char* encoded = raw.data();
        const bool filtering = !(m_systemFiles && m_hiddenFiles);
        const bool anyField = m_size || m_created || m_accessed || m_modified;
        Chunk::Mark mark;
        mark.kind = ListedEntry::Kind::File;
        // As attributes are formed, every value the filter leaves out has the hidden bit, which
        // the name alone tells: other files need no look unless a field is shown.
        if (anyField || (filtering && encoded[0] == '.')) {
            m_source->Examine(m_entry, encoded);
            if (!m_entry.statOk) {
                NoteFailedExamination();
            }
            if (filtering) {
                int attributes = m_entry.attributes;
                // Every value the filter leaves out has the hidden or the system bit, so only
                // then is the read-only bit asked for.
                if (m_entry.statOk &&
                    (attributes & (platform::attr::Hidden | platform::attr::System)) &&
                    m_source->ReadOnly(encoded)) {
                    attributes |= platform::attr::ReadOnly;
                }
                if (!PassesAttributeFilter(m_systemFiles, m_hiddenFiles,
                                           static_cast<qint16>(attributes))) {
                    mark.kind = ListedEntry::Kind::LeftOut;
                    mark.end = static_cast<std::uint32_t>(chunk.text.size());
                    mark.name = mark.nameEnd = mark.end;
                    chunk.marks.push_back(mark);
                    return;
                }
            }
        }
        QString& text = chunk.text;
        text += m_pathPrefix;
        mark.name = static_cast<std::uint32_t>(text.size());
        platform::AppendShownName(text, raw);
        mark.nameEnd = static_cast<std::uint32_t>(text.size());
        text += QLatin1Char('\t');
        if (m_size) {
            OpenField(text, m_sizeLabel);
            if (m_entry.size) {
                m_sizes.AppendTo(text, *m_entry.size);
            }
            CloseField(text);
        }
        if (m_created) {
            DateField(text, m_createdLabel, m_entry.times.created);
        }
        if (m_accessed) {
            DateField(text, m_accessedLabel, m_entry.times.accessed);
        }
        if (m_modified) {
            DateField(text, m_modifiedLabel, m_entry.times.modified);
        }
        text += QLatin1String("\r\n");
        mark.end = static_cast<std::uint32_t>(text.size());
        chunk.marks.push_back(mark);
    }

    const std::optional<platform::Failure>& Removal() const { return m_removal; }

private:
    // A file that cannot be examined may have gone with its whole directory: that is worth a
    // word after the run. One look, at the first such file.
    void NoteFailedExamination() {
        if (!m_removalChecked) {
            m_removalChecked = true;
            m_removal = m_source->Removal();
        }
    }

    // A field is a blank, its label, a blank, its value, " ]" and TAB; a value that cannot be
    // read stays empty.
    static void OpenField(QString& text, const QString& label) {
        text += QLatin1Char(' ');
        text += label;
        text += QLatin1Char(' ');
    }
    static void CloseField(QString& text) { text += QLatin1String(" ]\t"); }

    void DateField(QString& text, const QString& label, std::optional<qint64> stamp) {
        OpenField(text, label);
        if (stamp) {
            m_dates.AppendTo(text, *stamp);
        }
        CloseField(text);
    }

    std::unique_ptr<platform::DirectorySource> m_source;
    const QLocale m_locale;
    const FileSizeText m_sizes;
    const DateTimeText m_dateText;
    DayCachedDateTimeText m_dates;
    bool m_systemFiles = true;
    bool m_hiddenFiles = true;
    bool m_size = false;
    bool m_created = false;
    bool m_accessed = false;
    bool m_modified = false;
    QString m_directoryMark;
    QString m_pathPrefix;
    QString m_sizeLabel;
    QString m_createdLabel;
    QString m_accessedLabel;
    QString m_modifiedLabel;

    std::vector<QString> m_directories;
    QByteArray m_fileNames;
    std::vector<qsizetype> m_fileStarts;
    std::vector<std::size_t> m_directoryOrder;
    std::vector<std::uint32_t> m_fileOrder;
    // The file in hand; used again for every file, so examining one costs no allocation.
    platform::DirEntry m_entry;
    bool m_removalChecked = false;
    std::optional<platform::Failure> m_removal;
};

ListingReader::ListingReader(const QString& directory, const ListingOptions& options,
                             ReaderUse use) {
    std::unique_ptr<platform::DirectorySource> source;
    try {
        // Read as ".", which holds for a directory whose path is no text or too long to pass.
        source = platform::OpenDirectorySource(QStringLiteral("."));
    } catch (const platform::Failure& failure) {
        m_failure = failure;
        m_namesRead = true;
        m_finished = true;
        return;
    }
    Start(std::move(source), directory, options, use);
}

ListingReader::ListingReader(std::unique_ptr<platform::DirectorySource> source,
                             const QString& directory, const ListingOptions& options,
                             ReaderUse use) {
    Start(std::move(source), directory, options, use);
}

void ListingReader::Start(std::unique_ptr<platform::DirectorySource> source,
                          const QString& directory, const ListingOptions& options, ReaderUse use) {
    m_onDemand = use == ReaderUse::Window;
    m_writer = std::make_unique<Writer>(std::move(source), directory, options, use);
    for (std::size_t i = 0; i < kChunkCount; ++i) {
        m_chunks.push_back(std::make_unique<Chunk>());
        m_chunks.back()->text.reserve(kChunkChars + 1024);
        m_free.push_back(m_chunks.back().get());
    }
    m_thread = std::thread([this] { Run(*m_writer); });
}

ListingReader::~ListingReader() {
    Stop();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void ListingReader::Run(Writer& writer) {
    std::optional<platform::Failure> failure;
    bool namesRead = false;
    try {
        writer.ReadNames();
        namesRead = true;
    } catch (const platform::Failure& caught) {
        failure = caught;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_namesRead = true;
        m_failure = failure;
        if (namesRead) {
            m_directoryCount = writer.DirectoryCount();
            m_fileCount = writer.FileCount();
        }
    }
    m_changed.notify_all();

    if (namesRead) {
        const std::size_t directories = writer.DirectoryCount();
        const std::size_t total = directories + writer.FileCount();
        Chunk* chunk = nullptr;
        std::size_t chunkIndex = 0;
        for (std::size_t position = 0; position < total; ++position) {
            if (m_stop.load(std::memory_order_relaxed)) {
                break;
            }
            if (!chunk) {
                chunk = FreeChunk(chunkIndex);
                if (!chunk) {
                    break;
                }
            }
            if (position < directories) {
                writer.WriteDirectory(position, *chunk);
            } else {
                writer.WriteFile(position - directories, *chunk);
            }
            if (chunk->marks.size() >= EntryLimit(chunkIndex) ||
                chunk->text.size() >= kChunkChars) {
                Publish(chunk);
                chunk = nullptr;
                ++chunkIndex;
            }
        }
        if (chunk) {
            Publish(chunk);
        }
    }
    {
        const std::lock_guard lock(m_mutex);
        if (!m_failure) {
            m_failure = writer.Removal();
        }
        m_finished = true;
    }
    m_changed.notify_all();
}

ListingReader::Chunk* ListingReader::FreeChunk(std::size_t index) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] {
        return m_stop.load() ||
               (!m_free.empty() && (!m_onDemand || index >= kOnDemandChunks || index < m_asked));
    });
    if (m_stop.load()) {
        return nullptr;
    }
    Chunk* chunk = m_free.back();
    m_free.pop_back();
    // Emptied but not freed: a chunk used again costs no allocation.
    chunk->text.resize(0);
    chunk->marks.clear();
    return chunk;
}

void ListingReader::Publish(Chunk* chunk) {
    {
        const std::lock_guard lock(m_mutex);
        m_ready.push_back(chunk);
    }
    m_changed.notify_all();
}

void ListingReader::WaitForNames() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_namesRead; });
}

std::size_t ListingReader::DirectoryCount() {
    WaitForNames();
    const std::lock_guard lock(m_mutex);
    return m_directoryCount;
}

std::size_t ListingReader::FileCount() {
    WaitForNames();
    const std::lock_guard lock(m_mutex);
    return m_fileCount;
}

bool ListingReader::TakeChunk() {
    std::unique_lock lock(m_mutex);
    if (m_current) {
        m_free.push_back(m_current);
        m_current = nullptr;
    }
    ++m_asked;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return !m_ready.empty() || m_finished || m_stop.load(); });
    if (m_ready.empty() || m_stop.load()) {
        return false;
    }
    m_current = m_ready.front();
    m_ready.pop_front();
    m_nextMark = 0;
    return true;
}

bool ListingReader::Next(ListedEntry& entry) {
    if (m_stop.load()) {
        return false;
    }
    while (!m_current || m_nextMark >= m_current->marks.size()) {
        if (!TakeChunk()) {
            return false;
        }
    }
    const Chunk::Mark& mark = m_current->marks[m_nextMark];
    const std::uint32_t start = m_nextMark == 0 ? 0 : m_current->marks[m_nextMark - 1].end;
    ++m_nextMark;
    const QStringView text(m_current->text);
    entry.kind = mark.kind;
    entry.line = text.sliced(start, mark.end - start);
    entry.fromName = mark.kind == ListedEntry::Kind::File
                         ? text.sliced(mark.name, mark.end - mark.name)
                         : entry.line;
    entry.name = text.sliced(mark.name, mark.nameEnd - mark.name);
    return true;
}

bool ListingReader::NextText(QStringView& text) {
    if (!TakeChunk()) {
        return false;
    }
    m_nextMark = m_current->marks.size();
    text = m_current->text;
    return true;
}

void ListingReader::Stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop.store(true);
    }
    m_changed.notify_all();
}

std::optional<platform::Failure> ListingReader::Finish() {
    Stop();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

} // namespace quillon
