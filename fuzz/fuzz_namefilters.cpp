// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The save dialog's filter text: "description|pattern|description|pattern", several patterns of
// one type separated by ";". Whatever the text, one name filter per description and pattern
// part, each the description followed by its patterns in brackets, blank-separated, empty ones
// left out. Input: the filter as UTF-8.

#include "dialogs/commondialog.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char* what, const QString& filter, const QString& detail) {
    std::fprintf(stderr, "%s: filter \"%s\": \"%s\"\n", what, qPrintable(filter),
                 qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString filter =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList filters = quillon::dialogs::NameFiltersFromFilter(filter);

    const QStringList parts = filter.split(QLatin1Char('|'));
    if (filters.size() != parts.size() / 2) {
        Fail("wrong number of name filters", filter, QString::number(filters.size()));
    }
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QString& description = parts[2 * i];
        QStringList patterns;
        for (const QString& pattern : parts[2 * i + 1].split(QLatin1Char(';'))) {
            if (!pattern.isEmpty()) {
                patterns << pattern;
            }
        }
        const QString bracketed =
            QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        const QString& nameFilter = filters[i];
        if (!nameFilter.startsWith(description) || !nameFilter.endsWith(bracketed)) {
            Fail("name filter is not its description and patterns", filter, nameFilter);
        }
        // The patterns appear once: either the description already ends with them, or they
        // follow it after one blank.
        if (nameFilter != description && nameFilter != description + QLatin1Char(' ') + bracketed) {
            Fail("name filter holds more than its parts", filter, nameFilter);
        }
        if (nameFilter.contains(QLatin1Char('|'))) {
            Fail("a separator left in a name filter", filter, nameFilter);
        }
    }
    return 0;
}
