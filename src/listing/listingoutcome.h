// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/failure.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <vector>

namespace quillon {

// A listed file whose fields stay empty because the system failed or refused to examine it (an
// I/O error, a permission taken away during the run). A field the file system simply does not
// keep (a creation time, say) is no such failure.
struct UnexaminedFile {
    QString name; // as the listing shows it
    platform::Failure failure;
};

// What a listing run met besides its lines.
struct ListingOutcome {
    // The directory could not be read, or was removed during the run; the lines written before
    // stay.
    std::optional<platform::Failure> failure;
    // How many listed files could not be examined, and the first of them in listing order: a
    // directory on a failing disk may have a million, and a report names a few.
    std::size_t unexaminedCount = 0;
    std::vector<UnexaminedFile> unexamined;
    static constexpr std::size_t kNamedUnexamined = 10;
    // The entries whose lines the run wrote, and whether ESC cut it short.
    std::size_t listed = 0;
    bool stopped = false;

    void AddUnexamined(QStringView name, int errorNumber) {
        ++unexaminedCount;
        if (unexamined.size() < kNamedUnexamined) {
            unexamined.push_back({name.toString(), platform::FailureFromErrno(errorNumber)});
        }
    }
};

} // namespace quillon
