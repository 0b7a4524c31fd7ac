// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/typedname_p.h"

#include <QDir>

namespace quillon::dialogs {

// Only the blank test trims; the text itself keeps its blanks. "~" and "~/..." get home in place
// of the tilde, "~name" does not, and with no slash lastIndexOf gives -1, so last is the whole
// text.
TypedName ReadTypedName(const QString& typed, const QString& directory, const QString& home) {
    TypedName read;
    if (typed.trimmed().isEmpty()) {
        return read;
    }
    QString text = typed;
    if (text == QLatin1String("~") || text.startsWith(QLatin1String("~/"))) {
        text.replace(0, 1, home);
    }
    const qsizetype slash = text.lastIndexOf(u'/');
    const QString last = text.mid(slash + 1);
    const auto full = [&](const QString& path) {
        return QDir::cleanPath(QDir(directory).filePath(path));
    };
    if (last.contains(u'*') || last.contains(u'?')) {
        read.kind = TypedName::Kind::Pattern;
        read.path = slash < 0 ? QDir::cleanPath(directory) : full(text.left(slash + 1));
        read.patterns = last.split(u';', Qt::SkipEmptyParts);
        return read;
    }
    read.kind = text.endsWith(u'/') ? TypedName::Kind::Folder : TypedName::Kind::Path;
    read.path = full(text);
    return read;
}

} // namespace quillon::dialogs
