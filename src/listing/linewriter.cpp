// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/linewriter_p.h"

#include "platform/names.h"
#include "shared/fixedtexts.h"
#include "shared/interfacetexts.h"

namespace quillon {
namespace {

// A field is a blank, its label, a blank, its value, " ]" and TAB; a value that cannot be read
// stays empty. What comes before the value is put together once, for every line.
QString FieldOpening(const QString& label) {
    // With the label "Size" the opening is " Size ", and with a value of 12 the whole field reads
    // " Size 12 ]\t"; an unreadable value leaves " Size  ]\t".
    return QLatin1Char(' ') + label + QLatin1Char(' ');
}

void OpenField(QString& text, const QString& opening) {
    text += opening;
}

void CloseField(QString& text) {
    text += QLatin1String(" ]\t");
}

} // namespace

// A line runs from the previous mark's end to this mark's end. With ends 10 and 25, entry 1 is
// text[10, 25). A left-out file's mark ends where the one before it does, so its line, fromName
// and name are all empty. The views point into text, so they must not be kept past Clear or a
// later append that may reallocate it.
ListedEntry LineBlock::Entry(std::size_t index) const {
    const Mark& mark = marks[index];
    const std::uint32_t start = index == 0 ? 0 : marks[index - 1].end;
    const QStringView all(text);
    ListedEntry entry;
    entry.kind = mark.kind;
    entry.line = all.sliced(start, mark.end - start);
    entry.fromName = mark.kind == ListedEntry::Kind::File
                         ? all.sliced(mark.name, mark.end - mark.name)
                         : entry.line;
    entry.name = all.sliced(mark.name, mark.nameEnd - mark.name);
    entry.error = mark.error;
    return entry;
}

QString ListingOpening(bool afterText, const QString& directory, const ListingOptions& options) {
    QString opening;
    if (afterText) {
        opening += kCrLf;
    }
    // The first CR LF ends the header line and the second leaves the empty line before the
    // entries.
    if (options.IsOn(ListingOption::PathHeader)) {
        opening += LoadResString(TextId::PathHeader) + QLatin1Char(' ') +
                   platform::ShownName(directory) + kCrLf + kCrLf;
    }
    return opening;
}

// The filter compares whole attribute values, never single bits: a value left out is exactly
// that combination, so a hidden read-only file (35) is listed even with hidden files off.
bool PassesAttributeFilter(bool systemFiles, bool hiddenFiles, qint16 attributes) {
    using namespace platform::attr;
    if (!systemFiles) {
        // Only these exact sums are dropped when system files are off; a value with the system bit
        // that is not one of them, such as Archive + System, still passes.
        switch (attributes) {
        case Hidden + System:
        case Directory + Hidden:
        case Directory + System:
        case Directory + System + ReadOnly:
        case Directory + System + Hidden:
        case Archive + System + Hidden:
        case Archive + System + Hidden + ReadOnly:
            return false;
        default:
            break;
        }
    }
    // With hidden files off, the only further value dropped is exactly Archive + Hidden.
    return hiddenFiles || attributes != Archive + Hidden;
}

bool PassesAttributeFilter(const ListingOptions& options, qint16 attributes) {
    // The options are read at each call, so a change to them between two calls takes effect on the
    // next file.
    return PassesAttributeFilter(options.IsOn(ListingOption::SystemFiles),
                                 options.IsOn(ListingOption::HiddenFiles), attributes);
}

LineWriter::LineWriter(const QString& directory, const ListingOptions& options, ReaderUse use)
    : m_sizes(m_locale), m_dateText(m_locale), m_createdDates(m_dateText),
      m_accessedDates(m_dateText), m_modifiedDates(m_dateText) {
    const auto on = [&](ListingOption option) { return options.IsOn(option); };
    m_systemFiles = on(ListingOption::SystemFiles);
    m_hiddenFiles = on(ListingOption::HiddenFiles);
    m_size = on(ListingOption::FileSize);
    m_created = on(ListingOption::Created);
    m_accessed = on(ListingOption::Accessed);
    m_modified = on(ListingOption::Modified);
    if (on(ListingOption::MarkDirectories)) {
        // When the option is off the mark stays empty, so a directory line is its name alone.
        m_directoryMark = QLatin1String(fixed::kDirectoryMark);
    }
    // The window chooses between path and name per line; a stream lists as the options say.
    m_showsPath = use == ReaderUse::Window || !on(ListingOption::FilesOnly);
    // This must follow the setting of m_showsPath, which SetDirectory reads. m_showsPath never
    // changes afterwards, so without paths m_pathPrefix stays empty for every directory.
    SetDirectory(directory);
    // Openings are built only for shown fields, each label loaded once for the writer's lifetime.
    if (m_size) {
        m_sizeOpening = FieldOpening(LoadResString(TextId::SizeField));
    }
    if (m_created) {
        m_createdOpening = FieldOpening(LoadResString(TextId::CreatedField));
    }
    if (m_accessed) {
        m_accessedOpening = FieldOpening(LoadResString(TextId::AccessedField));
    }
    if (m_modified) {
        m_modifiedOpening = FieldOpening(LoadResString(TextId::ModifiedField));
    }
}

void LineWriter::SetDirectory(const QString& directory) {
    if (m_showsPath) {
        // This is the text each file line begins with; the file's shown name is appended right
        // after it.
        m_pathPrefix = platform::JoinPath(platform::ShownName(directory), QString());
    }
}

void LineWriter::ReadNames(std::unique_ptr<platform::DirectorySource> source,
                           const std::atomic<bool>* stop) {
    namespace field = platform::field;
    // What the directory before held; the blocks keep their room.
    m_source.reset();
    m_directories.clear();
    m_fileNames.resize(0);
    m_fileStarts.clear();
    m_removal.reset();
    m_source = std::move(source);
    // Only the fields shown are asked of the source; with none shown the mask is 0.
    m_source->Prepare((m_size ? field::Size : 0) | (m_created ? field::Created : 0) |
                          (m_accessed ? field::Accessed : 0) | (m_modified ? field::Modified : 0),
                      stop);
    m_source->ReadNames(m_directories, m_fileNames, m_fileStarts);
    m_source->SubDirectories(m_directoryNames, m_directoryLinks);
    m_directoryOrder = platform::NameOrder(m_directories, platform::NameKind::Directory);
    m_fileOrder = platform::FileNameOrder(m_fileNames, m_fileStarts);
    // The files to examine are handed over in the order Write reaches them, so the source knows
    // which answers will be needed and in what sequence.
    std::vector<std::uint32_t> examined;
    for (const std::uint32_t file : m_fileOrder) {
        if (Examines(m_fileNames.constData() + m_fileStarts[file])) {
            examined.push_back(file);
        }
    }
    m_source->WillExamine(m_fileNames, m_fileStarts, std::move(examined));
}

QByteArrayView LineWriter::RawName(std::size_t position) const {
    // Positions are directories first, then files. A directory the source gave no raw name for
    // gets an empty view.
    if (position >= DirectoryCount()) {
        return platform::RawNameAt(m_fileNames, m_fileStarts,
                                   m_fileOrder[position - DirectoryCount()]);
    }
    const std::size_t index = m_directoryOrder[position];
    if (index < m_directoryNames.size()) {
        return m_directoryNames[index];
    }
    return {};
}

void LineWriter::SubDirectories(std::vector<QByteArray>& names, std::vector<bool>& links) const {
    names.clear();
    links.clear();
    // When the source's raw names do not match the directory count, both lists are left empty
    // rather than pairing names wrongly.
    if (m_directoryNames.size() != m_directories.size()) {
        return;
    }
    names.reserve(m_directories.size());
    links.reserve(m_directories.size());
    for (const std::size_t index : m_directoryOrder) {
        names.push_back(m_directoryNames[index]);
        // A missing link mark counts as not a link.
        links.push_back(index < m_directoryLinks.size() && m_directoryLinks[index]);
    }
}

bool LineWriter::Examines(const char* encoded) const {
    const bool filtering = !(m_systemFiles && m_hiddenFiles);
    const bool anyField = m_size || m_created || m_accessed || m_modified;
    // As attributes are formed, every value the filter leaves out has the hidden bit, which
    // the name alone tells: other files need no look unless a field is shown.
    return anyField || (filtering && encoded[0] == '.');
}

bool LineWriter::MayWait(std::size_t position) const {
    // Directories, positions past the end and files not examined never wait.
    if (position < DirectoryCount() || position >= DirectoryCount() + FileCount()) {
        return false;
    }
    const std::uint32_t file = m_fileOrder[position - DirectoryCount()];
    return Examines(m_fileNames.constData() + m_fileStarts[file]) && !m_source->AnswerReady(file);
}

bool LineWriter::Write(std::size_t position, LineBlock& block) {
    if (position < DirectoryCount()) {
        // A directory line never fails, so true is returned.
        WriteDirectory(position, block);
        return true;
    }
    return WriteFile(position - DirectoryCount(), block);
}

void LineWriter::WriteDirectory(std::size_t position, LineBlock& block) const {
    const QString& name = m_directories[m_directoryOrder[position]];
    QString& text = block.text;
    LineBlock::Mark mark;
    mark.kind = ListedEntry::Kind::Directory;
    text += m_directoryMark;
    // The name offset is taken after the directory mark, so the entry's name excludes the mark.
    mark.name = static_cast<std::uint32_t>(text.size());
    text += name;
    mark.nameEnd = static_cast<std::uint32_t>(text.size());
    text += kCrLf;
    mark.end = static_cast<std::uint32_t>(text.size());
    block.marks.push_back(mark);
}

bool LineWriter::WriteFile(std::size_t position, LineBlock& block) {
    using platform::Examination;
    namespace attr = platform::attr;
    const QByteArrayView raw =
        platform::RawNameAt(m_fileNames, m_fileStarts, m_fileOrder[position]);
    // The block holds each name with its NUL, so the view is a C string as it is.
    const char* encoded = raw.data();
    const bool filtering = !(m_systemFiles && m_hiddenFiles);
    // A left-out file leaves a mark with every offset at the current end and answers true, so the
    // listing carries on past it.
    const auto leaveOut = [&] {
        LineBlock::Mark mark;
        mark.kind = ListedEntry::Kind::LeftOut;
        mark.end = static_cast<std::uint32_t>(block.text.size());
        mark.name = mark.nameEnd = mark.end;
        block.marks.push_back(mark);
        return true;
    };
    bool unexamined = false;
    if (Examines(encoded)) {
        m_source->ExamineFile(m_entry, m_fileOrder[position], encoded);
        switch (m_entry.examination) {
        case Examination::Done:
        case Examination::Dangling:
            break;
        case Examination::Vanished:
            // A vanished file inside a directory since removed ends the writing. Otherwise the
            // file is just left out.
            return !Removed() && leaveOut();
        case Examination::Failed:
            if (Removed()) {
                return false;
            }
            // A failed examination is still listed, with empty fields and its error number, unless
            // the directory is gone.
            unexamined = true;
            break;
        }
        // Filtering applies only to examined files. Without fields, a name not starting with "."
        // is never examined and is always listed.
        if (filtering) {
            int attributes = m_entry.attributes;
            if (unexamined) {
                // Taken for a plain file: a name that begins with "." is a hidden one, whatever
                // the system would not say.
                attributes |= attr::Archive;
            } else if (m_entry.examination == Examination::Done &&
                       (attributes & (attr::Hidden | attr::System)) &&
                       m_source->ReadOnly(encoded)) {
                // Every value the filter leaves out has the hidden or the system bit, so only
                // then is the read-only bit asked for.
                attributes |= attr::ReadOnly;
            }
            if (!PassesAttributeFilter(m_systemFiles, m_hiddenFiles,
                                       static_cast<qint16>(attributes))) {
                return leaveOut();
            }
        }
    }
    QString& text = block.text;
    LineBlock::Mark mark;
    mark.kind = ListedEntry::Kind::File;
    text += m_pathPrefix;
    // The name offset follows the path prefix, so fromName starts at the bare name whether or not
    // a path is shown.
    mark.name = static_cast<std::uint32_t>(text.size());
    platform::AppendShownName(text, raw);
    mark.nameEnd = static_cast<std::uint32_t>(text.size());
    text += QLatin1Char('\t');
    if (m_size) {
        OpenField(text, m_sizeOpening);
        // A size the source did not give leaves the field empty, but its label still appears.
        if (m_entry.size) {
            m_sizes.AppendTo(text, *m_entry.size);
        }
        CloseField(text);
    }
    if (m_created) {
        // Each time field has its own day cache, because stamps of one kind follow each other from
        // file to file.
        DateField(text, m_createdOpening, m_createdDates, m_entry.times.created);
    }
    if (m_accessed) {
        DateField(text, m_accessedOpening, m_accessedDates, m_entry.times.accessed);
    }
    if (m_modified) {
        DateField(text, m_modifiedOpening, m_modifiedDates, m_entry.times.modified);
    }
    text += kCrLf;
    mark.end = static_cast<std::uint32_t>(text.size());
    if (unexamined) {
        // The error is copied only for a failed examination, so a number that m_entry still holds
        // from an earlier file never reaches a line that was examined.
        mark.error = m_entry.error;
    }
    block.marks.push_back(mark);
    return true;
}

void LineWriter::DateField(QString& text, const QString& opening, DayCachedDateTimeText& dates,
                           std::optional<qint64> stamp) {
    OpenField(text, opening);
    if (stamp) {
        dates.AppendTo(text, *stamp);
    }
    CloseField(text);
}

bool LineWriter::Removed() {
    // Once a removal is found it is kept and the source is not asked again. While none is found,
    // each call asks once more.
    if (!m_removal) {
        m_removal = m_source->Removal();
    }
    return m_removal.has_value();
}

std::optional<platform::Failure> LineWriter::Removal() {
    // A directory removed after its last file was examined, or one of sub-directories only.
    if (m_source) {
        // Without a source, meaning ReadNames never ran or the writer was reset, the kept value is
        // returned as it is.
        Removed();
    }
    return m_removal;
}

} // namespace quillon
