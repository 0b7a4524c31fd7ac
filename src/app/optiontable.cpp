// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/optiontable_p.h"

#include "listing/listingformat.h"
#include "shared/interfacetexts.h"

namespace quillon {

// A listing option's switch has no one-letter name and no value name, so TakesValue() is false; it
// applies only without a window and offers no completion.
CommandOption ListingOptionSwitch(const ListingOptionRow& row) {
    return {row.commandLineSwitch, 0, nullptr, row.help, kListingMode, ValueCompletion::None};
}

// The table's rows come first, then one switch per row of kListingOptions, in the order of each
// table.
std::vector<CommandOption> CommandOptions() {
    std::vector<CommandOption> options(std::begin(kOptionTable), std::end(kOptionTable));
    for (const ListingOptionRow& row : kListingOptions) {
        options.push_back(ListingOptionSwitch(row));
    }
    return options;
}

// Format yields each word of kListingFormats and Language yields kLanguageWords in order ("de",
// "en"); File and None yield an empty list.
QStringList CompletionWords(const CommandOption& row) {
    QStringList words;
    switch (row.completion) {
    case ValueCompletion::Format:
        for (const ListingFormatRow& format : kListingFormats) {
            words << QLatin1String(format.word);
        }
        break;
    case ValueCompletion::Language:
        for (const char* language : kLanguageWords) {
            words << QLatin1String(language);
        }
        break;
    case ValueCompletion::None:
    case ValueCompletion::File:
        break;
    }
    return words;
}

QString SeeHelp(const QString& problem) {
    return LoadText("cli.seehelp").arg(problem);
}

// A letter of 0 means no short form. The recursive row spells "-R, --recursive"; the output row
// spells "--output " followed by the catalogue text of "cli.value.file".
QString SpelledOption(const CommandOption& row) {
    QString spelled;
    if (row.letter != 0) {
        spelled += u'-' + QChar::fromLatin1(row.letter) + QStringLiteral(", ");
    }
    spelled += QStringLiteral("--") + QLatin1String(row.name);
    if (row.TakesValue()) {
        spelled += u' ' + LoadText(row.valueNameId);
    }
    return spelled;
}

} // namespace quillon
