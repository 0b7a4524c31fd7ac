// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wildcard.h"

#include <QStringView>

namespace quillon::platform {
namespace {

// The UTF-16 code units of the character at i: two for a surrogate pair, which "?" and every
// step of a star must take as one character.
qsizetype CharWidth(QStringView text, qsizetype i) {
    return i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// Case-folds character by character, as the walk below compares characters. QString's own
// folding turns unpaired surrogates into U+FFFD, but only in a text that holds something else to
// fold, so one name would match a wildcard or not depending on the letters beside them.
QString Folded(const QString& text) {
    QString folded;
    bool changed = false;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = CharWidth(text, i);
        const char32_t c =
            width == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const char32_t f = QChar::toCaseFolded(c);
        if (f != c && !changed) {
            changed = true;
            folded.reserve(text.size());
            folded = text.left(i);
        }
        if (changed) {
            if (QChar::requiresSurrogates(f)) {
                folded += QChar(QChar::highSurrogate(f));
                folded += QChar(QChar::lowSurrogate(f));
            } else {
                folded += QChar(static_cast<char16_t>(f));
            }
        }
        i += width;
    }
    return changed ? folded : text;
}

// Classic wildcard walk with one remembered star, character by character (not code unit by code
// unit): linear for the usual patterns, never exponential.
bool Glob(QStringView name, QStringView wildcard) {
    qsizetype n = 0;
    qsizetype w = 0;
    qsizetype starAt = -1;
    qsizetype resumeAt = 0;
    while (n < name.size()) {
        const qsizetype nameWidth = CharWidth(name, n);
        if (w < wildcard.size() && wildcard[w] == u'*') {
            starAt = w++;
            resumeAt = n;
            continue;
        }
        if (w < wildcard.size()) {
            const qsizetype wildWidth = CharWidth(wildcard, w);
            if (wildcard[w] == u'?') {
                n += nameWidth;
                ++w;
                continue;
            }
            if (wildWidth == nameWidth &&
                wildcard.sliced(w, wildWidth) == name.sliced(n, nameWidth)) {
                n += nameWidth;
                w += wildWidth;
                continue;
            }
        }
        if (starAt < 0) {
            return false;
        }
        w = starAt + 1;
        resumeAt += CharWidth(name, resumeAt);
        n = resumeAt;
    }
    while (w < wildcard.size() && wildcard[w] == u'*') {
        ++w;
    }
    return w == wildcard.size();
}

// Both sides already case-folded.
bool MatchesFolded(const QString& foldedName, const QString& foldedWildcard) {
    if (Glob(foldedName, foldedWildcard)) {
        return true;
    }
    return foldedWildcard.endsWith(QLatin1String(".*")) &&
           Glob(foldedName, QStringView(foldedWildcard).chopped(2));
}

} // namespace

Wildcard::Wildcard(const QString& wildcard)
    : m_folded(Folded(wildcard)),
      m_everything(wildcard == QLatin1String("*") || wildcard == QLatin1String("*.*")) {}

bool Wildcard::Matches(const QString& name) const {
    return m_everything || MatchesFolded(Folded(name), m_folded);
}

bool MatchesWildcard(const QString& name, const QString& wildcard) {
    return Wildcard(wildcard).Matches(name);
}

} // namespace quillon::platform
