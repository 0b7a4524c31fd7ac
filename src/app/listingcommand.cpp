// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/listingcommand_p.h"

#include "app/commandline_p.h"
#include "listing/listingtotals.h"
#include "listing/listingwithoutwindow.h"
#include "platform/currentdirectory.h"
#include "platform/direntries.h"
#include "platform/failure.h"
#include "platform/memoryfile.h"
#include "platform/namecharacters.h"
#include "platform/outputtarget.h"
#include "shared/interfacetexts.h"
#include <QFile>

#include <optional>
#include <utility>

namespace quillon {
namespace {

// Files named one by one before the rest are only counted.
constexpr std::size_t kNamedUnexamined = 5;

// One line on standard error, however the text came about.
void Complain(const QString& text) {
    platform::WriteStandardError(
        (QStringLiteral("quillon: ") + platform::ShownName(text) + u'\n').toLocal8Bit());
}

void Complain(const QString& where, const platform::Failure& failure) {
    Complain(where + QStringLiteral(": ") + failure.Description);
}

QString Shown(const OutputPlace& place) {
    return place.IsStandardOutput() ? LoadText("cli.standardoutput") : ShownArgument(place.path);
}

// Lines are gathered and written in pieces of this many bytes: one system call per piece, and
// the text is never held whole on its way to the target.
constexpr qsizetype kPieceBytes = 64 * 1024;

// Sends the text on as it comes, to its target and, for a PDF, into the text printed at the end.
// A failed write is kept for the caller and ends the run. Files that could not be examined are
// gathered for the report after the run.
class TextSink : public ListingSink {
public:
    TextSink(platform::OutputTarget* target, bool keepAll, const QByteArrayList& given)
        : m_target(target), m_keepAll(keepAll), m_given(given) {}

    // Records for a terminal: the characters of names a terminal would act on are escaped.
    void EscapeFor(platform::RecordSyntax syntax) { m_terminal.emplace(syntax); }

    bool Write(QStringView text) override {
        if (m_keepAll) {
            m_all += text;
        }
        if (m_target) {
            m_piece += text.toUtf8();
            if (m_piece.size() >= kPieceBytes) {
                return Flush();
            }
        }
        return true;
    }

    bool WriteUtf8(QByteArrayView text) override {
        if (m_keepAll) {
            m_all += QString::fromUtf8(text);
        }
        if (m_target) {
            if (m_terminal) {
                m_terminal->Append(m_piece, text);
            } else {
                m_piece += text;
            }
            if (m_piece.size() >= kPieceBytes) {
                return Flush();
            }
        }
        return true;
    }

    // The end of the text: what is held back goes too.
    bool Finish() {
        if (m_terminal) {
            m_terminal->Finish(m_piece);
        }
        return Flush();
    }

    // False once the text has nowhere to go: its reader has gone (the printing may still want
    // the rest) or a write failed.
    bool Flush() {
        if (!m_target || m_failure) {
            return !m_failure;
        }
        const QByteArray bytes = std::exchange(m_piece, QByteArray());
        try {
            if (!m_target->Write(bytes)) {
                m_target = nullptr;
                return m_keepAll;
            }
        } catch (const platform::Failure& failure) {
            m_failure = failure;
            return false;
        }
        return true;
    }

    // Told at once, as the walk goes on.
    void Unreadable(const QByteArray& directory, const platform::Failure& failure) override {
        m_unreadable = true;
        Complain(platform::ShownName(directory), failure);
    }
    bool AnyUnreadable() const { return m_unreadable; }

    // Told at once too, by the path as it was given.
    void Unlisted(qsizetype given, const platform::Failure& failure) override {
        m_unreadable = true;
        Complain(ShownArgument(m_given.value(given)), failure);
    }

    void Unexamined(const QString& directory, const ListingOutcome& outcome) override {
        m_unexaminedCount += outcome.unexaminedCount;
        const QString prefix = directory.endsWith(u'/') ? directory : directory + u'/';
        for (const UnexaminedFile& file : outcome.unexamined) {
            if (m_unexamined.size() < kNamedUnexamined) {
                m_unexamined.push_back({prefix + file.name, file.failure});
            }
        }
    }

    const std::optional<platform::Failure>& Failed() const { return m_failure; }
    const QString& All() const { return m_all; }
    // The files that could not be examined, by their paths: the first few, and how many.
    const std::vector<UnexaminedFile>& UnexaminedFiles() const { return m_unexamined; }
    std::size_t UnexaminedCount() const { return m_unexaminedCount; }

private:
    platform::OutputTarget* m_target;
    bool m_keepAll;
    const QByteArrayList& m_given;
    QByteArray m_piece;
    std::optional<platform::TerminalRecordEscape> m_terminal;
    QString m_all;
    bool m_unreadable = false;
    std::optional<platform::Failure> m_failure;
    std::vector<UnexaminedFile> m_unexamined;
    std::size_t m_unexaminedCount = 0;
};

platform::OutputTarget OpenTarget(const OutputPlace& place,
                                  const platform::StandardStreams& streams) {
    return place.IsStandardOutput() ? platform::OutputTarget::StandardOutput(streams.outputClosed)
                                    : platform::OutputTarget(place.path, streams.outputClosed);
}

std::optional<platform::RecordSyntax> SyntaxOf(ListingFormat format) {
    switch (format) {
    case ListingFormat::Tsv:
        return platform::RecordSyntax::Tsv;
    case ListingFormat::Csv:
        return platform::RecordSyntax::Csv;
    case ListingFormat::Json:
    // The page's names are in a JSON block, where \uXXXX reads back as the name.
    case ListingFormat::Html:
        return platform::RecordSyntax::Json;
    case ListingFormat::Text:
        break;
    }
    // The text shows such characters as "?" wherever it goes.
    return std::nullopt;
}

// The directory a PDF without a path header is named after: the first one listed.
QString FirstListed(const QByteArrayList& directories) {
    if (!directories.isEmpty()) {
        return QFile::decodeName(directories.front());
    }
    try {
        return platform::CurrentDirectory();
    } catch (const platform::Failure&) {
        return {};
    }
}

} // namespace

std::vector<QString> UnexaminedReport(const std::vector<UnexaminedFile>& named, std::size_t count) {
    std::vector<QString> lines;
    for (std::size_t i = 0; i < named.size() && i < kNamedUnexamined; ++i) {
        lines.push_back(QStringLiteral("quillon: ") +
                        platform::ShownName(named[i].name + QStringLiteral(": ") +
                                            named[i].failure.Description) +
                        u'\n');
    }
    if (count > lines.size()) {
        const std::size_t more = count - lines.size();
        lines.push_back(
            QStringLiteral("quillon: ") +
            LoadText(more == 1 ? "cli.unexamined.one" : "cli.unexamined.many").arg(more) + u'\n');
    }
    return lines;
}

int RunListingCommand(const ListingRequest& request, const platform::StandardStreams& streams,
                      PdfPrinter printPdf) {
    // Every output is opened, and a file's draft made, before the first line is written: a
    // target that cannot be written is found before any listing is read.
    std::optional<platform::OutputTarget> text;
    std::optional<platform::OutputTarget> pdf;
    std::optional<platform::MemoryFile> pages;
    std::vector<platform::DraftFile> drafts;
    // A path to a closed standard output is known by what it finds there.
    platform::MarkClosedStandardOutput(streams);
    for (const auto& [place, target] :
         {std::pair{&request.text, &text}, std::pair{&request.pdf, &pdf}}) {
        if (!*place) {
            continue;
        }
        try {
            target->emplace(OpenTarget(**place, streams));
        } catch (const platform::Failure& failure) {
            Complain(Shown(**place), failure);
            return kExitPathError;
        }
        if ((*target)->NamedDraft()) {
            drafts.push_back(*(*target)->NamedDraft());
        }
    }
    // Both into one file or stream would mix them, or keep only the last: said before anything
    // is written, as every other wrong command line is.
    if (text && pdf && text->SameAs(*pdf)) {
        const auto word = [](const OutputPlace& place) {
            return place.IsStandardOutput() ? QStringLiteral("-") : ShownArgument(place.path);
        };
        Complain(LoadText("output.same").arg(word(*request.text), word(*request.pdf)));
        return kExitUsageError;
    }
    if (pdf) {
        try {
            pages.emplace();
        } catch (const platform::Failure& failure) {
            Complain(Shown(*request.pdf), failure);
            return kExitPathError;
        }
    }

    TextSink sink(text ? &*text : nullptr, pdf.has_value(), request.givenDirectories);
    if (const auto syntax = SyntaxOf(request.shape.format); syntax && text && text->IsTerminal()) {
        sink.EscapeFor(*syntax);
    }
    ListingShape shape = request.shape;
    shape.totalsWords = CatalogueTotalsWords();
    // With nothing listed there is nothing to write: an old output stays as it was.
    if (WriteListings(request.directories, request.options, sink, drafts, shape) == 0) {
        return kExitPathError;
    }
    sink.Finish();
    if (sink.Failed()) {
        Complain(Shown(*request.text), *sink.Failed());
        return kExitPathError;
    }

    // The pages are made in memory and written as the text is: a full device says so, and an
    // old PDF stays whole.
    if (pdf) {
        Q_ASSERT(printPdf);
        if (const auto failure =
                printPdf(sink.All(), pages->Path(), FirstListed(request.directories))) {
            Complain(Shown(*request.pdf), *failure);
            return kExitPathError;
        }
        try {
            pdf->Write(pages->Contents());
        } catch (const platform::Failure& failure) {
            Complain(Shown(*request.pdf), failure);
            return kExitPathError;
        }
    }
    for (const auto& [place, target] :
         {std::pair{&request.text, &text}, std::pair{&request.pdf, &pdf}}) {
        if (!*target) {
            continue;
        }
        try {
            (*target)->Commit();
        } catch (const platform::Failure& failure) {
            Complain(Shown(**place), failure);
            return kExitPathError;
        }
    }

    const std::vector<QString> unexamined =
        UnexaminedReport(sink.UnexaminedFiles(), sink.UnexaminedCount());
    for (const QString& line : unexamined) {
        platform::WriteStandardError(line.toLocal8Bit());
    }
    return unexamined.empty() && !sink.AnyUnreadable() ? kExitOk : kExitPathError;
}

} // namespace quillon
