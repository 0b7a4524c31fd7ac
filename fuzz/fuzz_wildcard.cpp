// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The wildcard matcher against a plain reference: both must agree on every name and wildcard.
// Input: one byte that splits the rest, then UTF-16 code units (little-endian), any of them,
// lone surrogates included; name first, wildcard after the split.

#include "platform/wildcard.h"

#include <QChar>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Code points as the matcher documents characters: a surrogate pair is one, a lone surrogate
// stands for itself. Each is case-folded on its own.
std::vector<char32_t> FoldedCodePoints(const QString& text) {
    std::vector<char32_t> points;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t point = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            point = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        points.push_back(QChar::toCaseFolded(point));
    }
    return points;
}

// Dynamic programming over code points: matches[j] tells whether the name's first j characters
// match the wildcard read so far.
bool ReferenceGlob(const std::vector<char32_t>& name, const std::vector<char32_t>& wildcard) {
    std::vector<bool> matches(name.size() + 1, false);
    matches[0] = true;
    for (const char32_t w : wildcard) {
        std::vector<bool> next(name.size() + 1, false);
        if (w == U'*') {
            bool any = false;
            for (std::size_t j = 0; j <= name.size(); ++j) {
                any = any || matches[j];
                next[j] = any;
            }
        } else {
            for (std::size_t j = 1; j <= name.size(); ++j) {
                next[j] = matches[j - 1] && (w == U'?' || w == name[j - 1]);
            }
        }
        matches.swap(next);
    }
    return matches[name.size()];
}

bool ReferenceMatch(const QString& name, const QString& wildcard) {
    const std::vector<char32_t> foldedName = FoldedCodePoints(name);
    std::vector<char32_t> foldedWildcard = FoldedCodePoints(wildcard);
    if (ReferenceGlob(foldedName, foldedWildcard)) {
        return true;
    }
    // "name.*" also matches the bare name.
    const std::size_t size = foldedWildcard.size();
    if (size >= 2 && foldedWildcard[size - 2] == U'.' && foldedWildcard[size - 1] == U'*') {
        foldedWildcard.resize(size - 2);
        return ReferenceGlob(foldedName, foldedWildcard);
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::size_t units = (size - 1) / 2;
    const std::size_t split = units == 0 ? 0 : data[0] % (units + 1);
    QString name;
    QString wildcard;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = static_cast<char16_t>(data[1 + 2 * i] | (data[2 + 2 * i] << 8));
        (i < split ? name : wildcard) += QChar(unit);
    }
    const bool matcher = quillon::platform::MatchesWildcard(name, wildcard);
    const bool reference = ReferenceMatch(name, wildcard);
    if (matcher != reference) {
        std::fprintf(stderr, "name \"%s\" wildcard \"%s\": matcher %d, reference %d\n",
                     qPrintable(name), qPrintable(wildcard), matcher, reference);
        std::abort();
    }
    return 0;
}
