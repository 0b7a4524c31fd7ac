// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/listingwithoutwindow.h"

#include "listing/cataloguewriter_p.h"
#include "listing/linewriter_p.h"
#include "listing/recordwriter_p.h"
#include "platform/currentdirectory.h"
#include "platform/direntries.h"
#include "platform/largeblocks.h"
#include "platform/longpath.h"
#include "platform/treewalk.h"

#include <QFile>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <utility>

namespace quillon {
namespace {

// Records are handed on in pieces of about this many bytes, text lines of this many characters.
constexpr qsizetype kRecordPiece = 64 * 1024;
constexpr qsizetype kTextPiece = 32 * 1024;

// The names of the drafts that lie in the current directory.
QSet<QString> DraftsHere(const std::vector<platform::DraftFile>& drafts) {
    QSet<QString> names;
    for (const platform::DraftFile& draft : drafts) {
        if (platform::InCurrentDirectory(draft)) {
            // Drafts are named in ASCII: the shown name is the name.
            names.insert(QString::fromLatin1(draft.name));
        }
    }
    return names;
}

// A directory could be entered but its names not read (or it went while they were): why.
struct RunFailed {
    platform::Failure failure;
};

// One run of the listing without a window over the directories given: each listed in the
// format chosen (its lines written by a LineWriter, its records by a RecordWriter, its part of
// the page by a CatalogueWriter), walked down when recursive, and the totals.
class ListingRun {
public:
    ListingRun(const ListingOptions& options, ListingSink& sink,
               const std::vector<platform::DraftFile>& drafts, const ListingShape& shape)
        : m_options(options), m_sink(sink), m_drafts(drafts), m_shape(shape), m_sizes(QLocale()),
          m_records(shape.format, shape.totals) {
        if (shape.format == ListingFormat::Html) {
            m_catalogue.emplace(options, shape);
        }
    }

    void Begin() {
        if (m_catalogue) {
            m_catalogue->AppendOpening(m_piece);
        } else if (Machine()) {
            m_records.AppendHeader(m_piece);
        }
    }

    // Lists the directory given, and, recursive, those below it. Returns why the given one
    // could not be listed.
    std::optional<platform::Failure> List(const QByteArray& directory) {
        try {
            platform::EnterDirectory(directory);
            // Named as it was given: a directory reached through a link is listed under the
            // link's path, as the user knows it.
            m_walk.Start(directory);
            m_atRoot = true;
            Run();
        } catch (const platform::Failure& failure) {
            return failure;
        } catch (const RunFailed& failed) {
            return failed.failure;
        }
        if (!m_shape.recursive) {
            return std::nullopt;
        }
        const auto failed = [this](const QByteArray& path, const platform::Failure& failure) {
            m_sink.Unreadable(path, failure);
        };
        while (m_open && m_walk.Next(failed)) {
            try {
                m_walk.Current().Enter();
                Run();
            } catch (const platform::Failure& failure) {
                m_sink.Unreadable(m_walk.Path(), failure);
            } catch (const RunFailed& failed) {
                m_sink.Unreadable(m_walk.Path(), failed.failure);
            }
        }
        return std::nullopt;
    }

    // The grand total, recursive; what is left of the records. Nothing at all where no
    // directory was listed.
    void End(bool anyListed) {
        if (!anyListed) {
            m_piece.resize(0);
            return;
        }
        if (m_open && m_shape.totals && m_shape.recursive) {
            Totals(m_grand, true);
        }
        if (m_catalogue) {
            // Closed whatever happened, so that what was listed can be read.
            m_catalogue->AppendClosing(m_piece);
        }
        Flush();
    }

    bool Open() const { return m_open; }

private:
    bool Machine() const { return m_shape.format != ListingFormat::Text; }

    // One run over the current directory, which m_walk holds. Throws RunFailed when the
    // directory cannot be read, Failure when it cannot be entered.
    void Run() {
        const QString directory = platform::ShownName(m_walk.Path());
        if (Machine()) {
            RecordRun(directory);
        } else {
            TextRun(directory);
        }
    }

    void TextRun(const QString& directory) {
        const QSet<QString> leftOut = DraftsHere(m_drafts);
        const QString shownPath = QFile::decodeName(m_walk.Path());
        Write(ListingOpening(m_written, shownPath, m_options));
        m_entryLines = false;
        LineWriter& lines = Lines(shownPath);
        ListingOutcome outcome;
        try {
            // The directory the walk holds open, read once: its lines, its totals and the
            // sub-directories to enter all come from this one read.
            lines.ReadNames(platform::DirectorySourceAt(m_walk.Current().Fd()));
        } catch (const platform::Failure& failure) {
            throw RunFailed{failure};
        }
        const WalkFilter& filter = m_shape.filter;
        const bool sieving = !leftOut.isEmpty() || filter.LeavesOut();
        const std::size_t directories = lines.DirectoryCount();
        // Directories alone: no file is looked at.
        const std::size_t count = directories + (filter.dirsOnly ? 0 : lines.FileCount());
        ListingTotals totals;
        ListingOutcome missed;
        platform::EntryFacts facts;
        const platform::OpenedDirectory& here = m_walk.Current();
        LineBlock& block = m_block;
        block.Clear();
        for (std::size_t position = 0; position < count && m_open; ++position) {
            const std::size_t before = block.EntryCount();
            const qsizetype textBefore = block.text.size();
            if (!lines.Write(position, block)) {
                // The directory went, and its entries with it.
                break;
            }
            const ListedEntry entry = block.Entry(before);
            if (entry.kind == ListedEntry::Kind::LeftOut) {
                block.marks.pop_back();
                continue;
            }
            const QByteArrayView raw = lines.RawName(position);
            if (sieving && ((entry.kind == ListedEntry::Kind::File &&
                             leftOut.contains(entry.name.toString())) ||
                            filter.Excludes(raw))) {
                block.text.truncate(textBefore);
                block.marks.pop_back();
                continue;
            }
            if (entry.error != 0) {
                outcome.AddUnexamined(entry.name, entry.error);
            }
            if (m_shape.totals) {
                // The lines show what links point to; the totals count each entry as what it
                // is, where it lies. Each raw name is followed by its NUL.
                here.Examine(raw.data(), false, facts);
                totals.Count(facts);
                if (facts.error != 0) {
                    missed.AddUnexamined(platform::ShownName(raw.toByteArray()), facts.error);
                }
            }
            if (block.text.size() >= kTextPiece) {
                WriteEntries(block.text);
                block.Clear();
            }
        }
        WriteEntries(block.text);
        block.Clear();
        outcome.failure = lines.Removal();
        if (outcome.failure) {
            if (outcome.unexaminedCount > 0) {
                m_sink.Unexamined(directory, outcome);
            }
            throw RunFailed{*outcome.failure};
        }
        if (m_shape.totals && m_open) {
            Merge(outcome, missed);
            Totals(totals, false);
        }
        if (EntersBelow()) {
            std::vector<QByteArray> names;
            std::vector<bool> links;
            lines.SubDirectories(names, links);
            std::vector<QByteArray> entered;
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (!links[i] && !filter.Excludes(names[i])) {
                    entered.push_back(std::move(names[i]));
                }
            }
            m_walk.Enter(std::move(entered));
        }
        if (outcome.unexaminedCount > 0) {
            m_sink.Unexamined(directory, outcome);
        }
    }

    // The writer of the text's lines, made once for the whole run with its texts and formats.
    LineWriter& Lines(const QString& directory) {
        if (!m_lines) {
            m_lines.emplace(directory, m_options, ReaderUse::Stream);
        } else {
            m_lines->SetDirectory(directory);
        }
        return *m_lines;
    }

    // Adds to what the lines met the entries the totals could not examine. Most are the same
    // files (a file that cannot be looked at where it lies cannot be followed either): those
    // named in both count once, and of the rest, beyond the ones named, the larger count.
    static void Merge(ListingOutcome& outcome, const ListingOutcome& more) {
        if (more.unexaminedCount == 0) {
            return;
        }
        const std::size_t namedBefore = outcome.unexamined.size();
        const std::size_t unnamed = std::max(outcome.unexaminedCount - namedBefore,
                                             more.unexaminedCount - more.unexamined.size());
        std::size_t named = namedBefore;
        for (const UnexaminedFile& file : more.unexamined) {
            const auto same = [&file](const UnexaminedFile& known) {
                return known.name == file.name;
            };
            if (std::none_of(outcome.unexamined.begin(),
                             outcome.unexamined.begin() + qsizetype(namedBefore), same)) {
                ++named;
                if (outcome.unexamined.size() < ListingOutcome::kNamedUnexamined) {
                    outcome.unexamined.push_back(file);
                }
            }
        }
        outcome.unexaminedCount = named + unnamed;
    }

    void RecordRun(const QString& directory) {
        const QSet<QString> leftOut = DraftsHere(m_drafts);
        platform::DirectoryNames names;
        ReadNames(names, !m_shape.filter.dirsOnly);
        const platform::OpenedDirectory& here = m_walk.Current();
        const QByteArray& path = m_walk.Path();
        if (m_catalogue) {
            m_catalogue->BeginFolder(m_piece, path, std::exchange(m_atRoot, false));
        }
        ListingTotals totals;
        ListingOutcome outcome;
        platform::EntryFacts facts;
        EntryRecord record;
        record.directory = path;
        const auto write = [&](QByteArrayView name, bool entered = false) {
            totals.Count(facts);
            record.name = name;
            // What an entry is comes from looking at it: one that could not be examined is
            // of no known kind, and in none of the sums.
            record.kind = facts.error != 0 ? std::nullopt : std::optional(facts.kind);
            record.size = facts.size;
            record.created = facts.created;
            record.accessed = facts.accessed;
            record.modified = facts.modified;
            if (m_catalogue) {
                m_catalogue->AppendEntry(m_piece, record, entered);
            } else {
                m_records.AppendEntry(m_piece, record);
            }
            if (facts.error != 0) {
                outcome.AddUnexamined(platform::ShownName(name.toByteArray()), facts.error);
            }
            if (m_piece.size() >= kRecordPiece) {
                Flush();
            }
        };
        const bool entering = EntersBelow();
        for (std::size_t i = 0; i < names.directories.size() && m_open; ++i) {
            const QByteArray& name = names.directories[i];
            if (m_shape.filter.Excludes(name)) {
                continue;
            }
            here.Examine(name.constData(), false, facts);
            if (facts.vanished) {
                continue;
            }
            write(name, entering && !names.linked[i]);
        }
        const bool filtering = Filtering();
        for (std::size_t position = 0; position < names.FileCount() && m_open; ++position) {
            const QByteArrayView name = names.FileName(position);
            if (LeftOut(name, leftOut, filtering)) {
                continue;
            }
            here.Examine(name.data(), false, facts);
            if (facts.vanished) {
                continue;
            }
            write(name);
        }
        if (outcome.unexaminedCount > 0) {
            m_sink.Unexamined(directory, outcome);
        }
        if (m_shape.totals && m_open) {
            Totals(totals, false);
        }
        EnterLater(names);
    }

    bool Filtering() const {
        return !(m_options.IsOn(ListingOption::SystemFiles) &&
                 m_options.IsOn(ListingOption::HiddenFiles));
    }

    // Whether a file is left out: a draft of the output, or one the attribute filter leaves
    // out (every value it leaves out has the hidden bit, which the name alone tells).
    bool LeftOut(QByteArrayView name, const QSet<QString>& drafts, bool filtering) const {
        if (m_shape.filter.dirsOnly || m_shape.filter.Excludes(name) ||
            (!drafts.isEmpty() && drafts.contains(QString::fromLatin1(name)))) {
            return true;
        }
        return filtering && name.startsWith('.') &&
               !PassesAttributeFilter(
                   m_options, static_cast<qint16>(m_walk.Current().FilterAttributes(name.data())));
    }

    void ReadNames(platform::DirectoryNames& names, bool withFiles) {
        try {
            m_walk.Current().ReadNames(names, withFiles);
        } catch (const platform::Failure& failure) {
            throw RunFailed{failure};
        }
    }

    // The sub-directories to walk into after this run: the real ones, not the links.
    void EnterLater(platform::DirectoryNames& names) {
        if (!EntersBelow()) {
            return;
        }
        std::vector<QByteArray> entered;
        for (std::size_t i = 0; i < names.directories.size(); ++i) {
            if (!names.linked[i] && !m_shape.filter.Excludes(names.directories[i])) {
                entered.push_back(std::move(names.directories[i]));
            }
        }
        m_walk.Enter(std::move(entered));
    }

    bool EntersBelow() const {
        return m_shape.recursive && m_shape.filter.EntersBelow(m_walk.Depth());
    }

    void Totals(const ListingTotals& totals, bool grand) {
        if (!grand) {
            m_grand.Add(totals);
        }
        if (m_catalogue) {
            // The page sums each folder and all below it itself, from the entries.
            return;
        }
        if (Machine()) {
            m_records.AppendTotals(m_piece, grand ? QByteArrayView() : m_walk.Path(), totals,
                                   grand);
            return;
        }
        // A blank line parts the totals from the entry lines above; a run without any has
        // its blank line already, after the header or between listings.
        const bool apart = grand ? m_written : m_entryLines;
        Write((apart ? kCrLf : QString()) +
              TotalsLine(totals, grand, m_sizes, m_shape.totalsWords) + kCrLf);
    }

    void WriteEntries(QStringView lines) {
        Write(lines);
        m_entryLines = m_entryLines || !lines.isEmpty();
    }

    void Write(QStringView text) {
        if (m_open && !text.isEmpty()) {
            m_open = m_sink.Write(text);
            m_written = true;
        }
    }

    void Flush() {
        if (m_open && !m_piece.isEmpty()) {
            m_open = m_sink.WriteUtf8(m_piece);
        }
        m_piece.resize(0);
    }

    const ListingOptions& m_options;
    ListingSink& m_sink;
    const std::vector<platform::DraftFile>& m_drafts;
    const ListingShape& m_shape;
    const FileSizeText m_sizes;
    RecordWriter m_records;
    std::optional<CatalogueWriter> m_catalogue;
    std::optional<LineWriter> m_lines;
    LineBlock m_block;
    // Whether the next run is that of a directory given.
    bool m_atRoot = false;
    platform::TreeWalk m_walk{m_shape.oneFileSystem};
    QByteArray m_piece;
    ListingTotals m_grand;
    bool m_written = false;
    // Whether the text run under way has written entry lines.
    bool m_entryLines = false;
    bool m_open = true;
};

} // namespace

std::size_t WriteListings(const QByteArrayList& directories, const ListingOptions& options,
                          ListingSink& sink, const std::vector<platform::DraftFile>& drafts,
                          const ListingShape& shape) {
    // A directory of a million entries needs its names, their order and their starts at once,
    // each megabytes; what is freed of them goes back before the lines are written.
    platform::GiveLargeBlocksBack();
    ListingRun run(options, sink, drafts, shape);
    run.Begin();
    std::size_t listed = 0;
    for (qsizetype given = 0; given < directories.size() && run.Open(); ++given) {
        if (const auto failure = run.List(directories[given])) {
            sink.Unlisted(given, *failure);
        } else {
            ++listed;
        }
    }
    run.End(listed > 0);
    return listed;
}

} // namespace quillon
