// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/helptext_p.h"

#include "app/optiontable_p.h"
#include "listing/listingformat.h"
#include "listing/listingoptions.h"
#include "shared/interfacetexts.h"
#include "shared/maker.h"
#include "shared/version.h"

#include <span>

namespace quillon {
namespace {

// Terms start after two spaces, in the third column; the examples use the same indent.
constexpr qsizetype kTermIndent = 2;
// Description text starts at index 20, counted from zero.
constexpr qsizetype kDescriptionColumn = 20;

QString Message(const char* id) {
    return LoadText(id);
}

// A section of the help: its heading on a line of its own, after an empty line.
void AppendHeading(QString& out, const char* id) {
    out += u'\n' + Message(id) + u'\n';
}

// The fields of the records and the figures of the totals are named as the records name them:
// the same in every language.
struct Term {
    const char* term;
    const char* descriptionId;
};

constexpr Term kRecordFields[] = {
    {"path, name", "cli.field.path"},
    {"kind", "cli.field.kind"},
    {"size", "cli.field.size"},
    {"created, accessed, modified", "cli.field.times"},
    {"path_base64, name_base64", "cli.field.base64"},
};

constexpr Term kTotalsFigures[] = {
    {"directories", "cli.total.directories"},
    {"files", "cli.total.files"},
    {"size", "cli.total.size"},
    {"links", "cli.total.links"},
    {"other", "cli.total.other"},
    {"unexamined", "cli.total.unexamined"},
};

constexpr Term kExitStatus[] = {
    {"0", "cli.exit.ok"},
    {"1", "cli.exit.failed"},
    {"2", "cli.exit.usage"},
};

// Command lines read the same in every language.
constexpr const char* kExamples[] = {
    "quillon --listing --size --modified ~/Documents > documents.txt",
    "quillon --pdf tree.pdf --recursive --path-header --totals ~/Photos",
    "quillon --listing --format csv --recursive ~/Music > music.csv",
    "quillon --listing --format json -R . | jq -r 'select(.size > 1e8) | .path'",
    "quillon --listing --format tsv --totals /srv | tail -n 1",
    "quillon --listing --format html -R --exclude .git /media/disk > disk.html",
};

void AppendTerms(QString& out, std::span<const Term> terms) {
    for (const Term& term : terms) {
        AppendEntry(out, QLatin1String(term.term), Message(term.descriptionId));
    }
}

// Rows are compared with ==, not tested bit by bit, so a row appears only under the call that
// passes exactly its modes value.
void AppendOptions(QString& out, unsigned modes) {
    for (const CommandOption& row : kOptionTable) {
        if (row.modes == modes) {
            AppendEntry(out, SpelledOption(row), Message(row.helpId));
        }
    }
}

} // namespace

// Each line break in the text starts a paragraph, and each paragraph starts with the margin. An
// empty paragraph, or an empty text, gives a line holding only the margin.
void AppendWrapped(QString& out, const QString& text, qsizetype indent) {
    const QString margin(indent, u' ');
    for (const QString& paragraph : text.split(u'\n')) {
        qsizetype column = indent;
        out += margin;
        bool first = true;
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            // Wrapping happens only before a word that is not first on its line, so a word too
            // wide for the room still goes on a line of its own. For example, with indent 20 and
            // words of 30 characters, the second word would end at 20+1+30 = 81, which is more
            // than 79, so it starts a new line at column 20.
            if (!first && column + 1 + word.size() > kHelpWidth) {
                out += u'\n' + margin;
                column = indent;
                first = true;
            }
            if (!first) {
                out += u' ';
                ++column;
            }
            out += word;
            column += word.size();
            first = false;
        }
        out += u'\n';
    }
}

// The description is wrapped from column 20, and its margin is then partly overwritten by the
// term. For "--", the line "  --" has 4 characters, so mid(4) keeps 16 of the 20 spaces and the
// first line reads as the term padded to column 20.
void AppendEntry(QString& out, const QString& term, const QString& description) {
    QString line = QString(kTermIndent, u' ') + term;
    // The term must leave at least two spaces before the description column. An 18-character term
    // makes a line of 20, and 20+2 > 20, so its description starts on the next line.
    if (line.size() + 2 > kDescriptionColumn) {
        out += line + u'\n';
        AppendWrapped(out, description, kDescriptionColumn);
        return;
    }
    QString wrapped;
    AppendWrapped(wrapped, description, kDescriptionColumn);
    out += line + wrapped.mid(line.size());
}

// Sections are appended in a fixed order. Each section's heading starts with a line break after
// the previous text, which already ends with one, and that pair makes the empty line between
// sections.
QString HelpText() {
    QString help = Message("cli.usage") + u'\n' + Message("cli.summary") + u'\n' + u'\n';
    AppendWrapped(help, Message("cli.help.window"), 0);

    AppendHeading(help, "cli.heading.options");
    AppendOptions(help, kEveryMode);
    // The end-of-options marker is not a row of the option table, so it is added by hand after the
    // options that every mode shares.
    AppendEntry(help, QStringLiteral("--"), Message("cli.option.endofoptions"));
    AppendWrapped(help, Message("cli.help.qt"), 0);

    AppendHeading(help, "cli.heading.listing");
    AppendOptions(help, kListingMode);

    AppendHeading(help, "cli.heading.formats");
    for (const ListingFormatRow& format : kListingFormats) {
        AppendEntry(help, QLatin1String(format.word), Message(format.purposeId));
    }

    // A heading followed by its entries, the paragraph after them: so the man page makes the
    // heading a section of its own.
    AppendHeading(help, "cli.heading.records");
    AppendTerms(help, kRecordFields);
    AppendWrapped(help, Message("cli.help.records"), 0);

    AppendHeading(help, "cli.heading.totals");
    AppendTerms(help, kTotalsFigures);
    AppendWrapped(help, Message("cli.help.totals"), 0);

    AppendHeading(help, "cli.heading.boxes");
    // The listing options come from the listing option table, each turned into its command switch.
    // Its help id is read from that switch, not from the row.
    for (const ListingOptionRow& row : kListingOptions) {
        const CommandOption option = ListingOptionSwitch(row);
        AppendEntry(help, SpelledOption(option), Message(option.helpId));
    }
    AppendWrapped(help, Message("cli.help.filters"), 0);

    AppendHeading(help, "cli.heading.exit");
    AppendTerms(help, kExitStatus);

    AppendHeading(help, "cli.heading.examples");
    for (const char* example : kExamples) {
        // Examples are not passed through AppendWrapped, so a command line is never broken across
        // lines.
        help += QString(kTermIndent, u' ') + QLatin1String(example) + u'\n';
    }
    // The empty line separates the examples from the closing paragraph, which has no heading.
    help += u'\n';
    // The %1 in the bugs text is filled with the maker's web address.
    AppendWrapped(help, Message("cli.help.bugs").arg(QLatin1String(kMakerWebUrl)), 0);
    return help;
}

// The first line holds the program name and version. The second is the interface text with the
// maker's name put in for %1.
QString VersionText() {
    return QStringLiteral("quillon %1\n").arg(QLatin1String(kVersion)) +
           Message("cli.version").arg(QLatin1String(kMakerName)) + u'\n';
}

} // namespace quillon
