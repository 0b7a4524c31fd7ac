// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/datetimetext_p.h"
#include "listing/listingoptions.h"
#include "listing/modformatfilesize.h"
#include "platform/direntries.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quillon {

// The end of every line of the listing text, in the pane, on the clipboard and in a file.
inline const QString kCrLf = QStringLiteral("\r\n");

enum class ReaderUse {
    // For the window: file lines begin with the full path and tell where the bare name
    // begins, so that the name-only option can change between two lines.
    Window,
    // Without a window: lines as the options say.
    Stream,
};

// One entry as the writer wrote it. The views point into the block that holds it.
struct ListedEntry {
    enum class Kind : std::uint8_t {
        Directory,
        File,
        // A file the attribute filter leaves out, or one gone since the names were read: no
        // line, no name.
        LeftOut,
    };
    Kind kind = Kind::Directory;
    // The whole line with its CR LF. In ReaderUse::Window a file line begins with the path.
    QStringView line;
    // The line from the file's bare name on: its line when only names are listed.
    QStringView fromName;
    // The entry's own name, as the status shows it.
    QStringView name;
    // Not 0 for a listed file that could not be examined: the system's error number. Its
    // fields are empty.
    int error = 0;
};

// Lines of consecutive entries in one text, with where each entry's line and name lie in it.
class LineBlock {
public:
    struct Mark {
        std::uint32_t end = 0;     // where the line ends, and the next begins
        std::uint32_t name = 0;    // where the bare name begins
        std::uint32_t nameEnd = 0; // where it ends
        ListedEntry::Kind kind = ListedEntry::Kind::Directory;
        int error = 0;
    };

    // Emptied but not freed: a block used again costs no allocation.
    void Clear() {
        text.resize(0);
        marks.clear();
    }
    std::size_t EntryCount() const { return marks.size(); }
    ListedEntry Entry(std::size_t index) const;

    QString text;
    std::vector<Mark> marks;
};

// What a run writes before the entries: CR LF when the text it is added to holds text already,
// then, when chosen, the header with the directory (as platform::ShownName writes it) and an
// empty line.
QString ListingOpening(bool afterText, const QString& directory, const ListingOptions& options);

// Whether a file with this attribute value is listed, after the system-files and hidden-files
// options as they are at the moment of the call.
bool PassesAttributeFilter(const ListingOptions& options, qint16 attributes);
bool PassesAttributeFilter(bool systemFiles, bool hiddenFiles, qint16 attributes);

// The lines of one listing, entry by entry: the names of a directory read in one pass and
// sorted into name order, sub-directories first, then each file examined, filtered and its
// whole line written, with the options, texts and formats taken once when the writer is made,
// so that one writer serves every directory of a walk. Single-threaded: the listing reader runs
// it on a thread of its own, the listing without a window on its own thread.
class LineWriter {
public:
    // directory is the listed directory's path, for the file lines that show it.
    LineWriter(const QString& directory, const ListingOptions& options, ReaderUse use);
    // The source goes first: it reads the names this writer holds.
    ~LineWriter() { m_source.reset(); }
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // The next directory to list, before its names are read.
    void SetDirectory(const QString& directory);

    // Reads the names of source in one pass and sorts them; the files are examined through
    // source from then on, nothing more asked once *stop (when given) is set. Throws Failure
    // when the directory cannot be read.
    void ReadNames(std::unique_ptr<platform::DirectorySource> source,
                   const std::atomic<bool>* stop = nullptr);
    std::size_t DirectoryCount() const { return m_directories.size(); }
    std::size_t FileCount() const { return m_fileStarts.size(); }
    // The raw name of the entry at position, as Write orders them.
    QByteArrayView RawName(std::size_t position) const;
    // The sub-directories in the order their lines are written, as the file system names them,
    // and whether each is a link (see DirectorySource::SubDirectories).
    void SubDirectories(std::vector<QByteArray>& names, std::vector<bool>& links) const;

    // Writes the entry at position (sub-directories first, then the files) at the end of block:
    // its line, or only its mark for a file left out. Answers false, with nothing written, once
    // the directory has turned out removed: the entries not written yet went with it.
    bool Write(std::size_t position, LineBlock& block);

    // Whether writing the entry at position may wait for the file system: a file examined
    // whose answer is not there yet.
    bool MayWait(std::size_t position) const;

    // What reading the directory fails with when it has been removed since it was opened; looked
    // for during the writing where files turned out gone or unreadable, and now once more.
    std::optional<platform::Failure> Removal();

private:
    void WriteDirectory(std::size_t position, LineBlock& block) const;
    bool WriteFile(std::size_t position, LineBlock& block);
    // Whether the file named encoded is examined: for a field, or for the filter where its name
    // alone does not settle it.
    bool Examines(const char* encoded) const;
    // Whether the directory has gone; asked when a file turned out gone or unreadable, since
    // a directory removed with everything in it shows first as files that vanish.
    bool Removed();
    static void DateField(QString& text, const QString& opening, DayCachedDateTimeText& dates,
                          std::optional<qint64> stamp);

    std::unique_ptr<platform::DirectorySource> m_source;
    const QLocale m_locale;
    const FileSizeText m_sizes;
    const DateTimeText m_dateText;
    DayCachedDateTimeText m_createdDates;
    DayCachedDateTimeText m_accessedDates;
    DayCachedDateTimeText m_modifiedDates;
    bool m_systemFiles = true;
    bool m_hiddenFiles = true;
    bool m_size = false;
    bool m_created = false;
    bool m_accessed = false;
    bool m_modified = false;
    // Whether file lines begin with the directory's path.
    bool m_showsPath = true;
    QString m_directoryMark;
    QString m_pathPrefix;
    // Each field's blank, label and blank.
    QString m_sizeOpening;
    QString m_createdOpening;
    QString m_accessedOpening;
    QString m_modifiedOpening;

    std::vector<QString> m_directories;
    // Their raw names and link marks, where the source tells them.
    std::vector<QByteArray> m_directoryNames;
    std::vector<bool> m_directoryLinks;
    QByteArray m_fileNames;
    std::vector<qsizetype> m_fileStarts;
    std::vector<std::size_t> m_directoryOrder;
    std::vector<std::uint32_t> m_fileOrder;
    // The file in hand; used again for every file, so examining one costs no allocation.
    platform::DirEntry m_entry;
    std::optional<platform::Failure> m_removal;
};

} // namespace quillon
