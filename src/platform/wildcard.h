// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace quillon::platform {

// A wildcard as the file list and the save dialog match names with it: "*" stands for any run
// of characters, "?" for exactly one, letters match without regard to case. A wildcard ending in
// ".*" also matches a name without that last part, so "*.*" matches every name and "read.*"
// matches "read". Characters are code points: a surrogate pair is one, a lone surrogate stands
// for itself.
class Wildcard {
public:
    explicit Wildcard(const QString& wildcard);

    bool Matches(const QString& name) const;
    // "*" and "*.*" match every name without looking at it.
    bool MatchesEverything() const { return m_everything; }

private:
    // Folded once, not once per name.
    QString m_folded;
    bool m_everything = false;
};

bool MatchesWildcard(const QString& name, const QString& wildcard);

} // namespace quillon::platform
