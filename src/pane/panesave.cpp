// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pane/panesave.h"

#include "pane/richtextpane.h"
#include "platform/failure.h"
#include "platform/savefile.h"

namespace quillon {
namespace {

// UTF-8 of a text in which a half of a surrogate pair may stand alone (typed, pasted or set by
// the program): such a half has no UTF-8 form and becomes U+FFFD, the character printing shows
// for it, where a plain conversion would write a question mark.
QByteArray Utf8(const QString& text) {
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (; i < size; ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate()) {
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        break;
    }
    if (i == size) {
        return text.toUtf8();
    }
    QString mended = text;
    for (; i < size; ++i) {
        const QChar c = mended.at(i);
        if (c.isHighSurrogate() && i + 1 < size && mended.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            mended[i] = QChar::ReplacementCharacter;
        }
    }
    return mended.toUtf8();
}

} // namespace

void SaveFile(const RichTextPane& pane, const QString& path, int format) {
    if (format != rtfText) {
        throw platform::Failure{platform::failure::General,
                                QStringLiteral("Unsupported file format")};
    }
    platform::WriteFileAtomically(path, Utf8(pane.Text()));
}

} // namespace quillon
