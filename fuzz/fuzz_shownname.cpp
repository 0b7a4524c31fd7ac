// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Names as the list, the listing and the messages show them: platform::ShownName and
// AppendShownName. Input: one byte that splits the rest into a text already in the line and a
// name as the file system has it, any bytes at all. Checks that every shown name is one line,
// that a name in UTF-8 comes back as it is but for its control, bidi and zero-width characters,
// that one that is no UTF-8 comes out as well-formed text, and that both functions agree.

#include "platform/direntries.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char* what, const QByteArray& name) {
    std::fprintf(stderr, "%s; name: %s\n", what, name.toHex().constData());
    std::abort();
}

// What a shown name holds as "?": control characters (C0, DEL, C1), bidi controls and
// zero-width characters, all of them in the basic plane.
bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0x202a && c <= 0x202e) ||
           (c >= 0x2066 && c <= 0x2069) || (c >= 0x200b && c <= 0x200f) || c == 0x2060 ||
           c == 0xfeff;
}

bool WellFormed(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            return false;
        }
    }
    return true;
}

bool IsUtf8(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const QByteArray rest(reinterpret_cast<const char*>(data + 1),
                          static_cast<qsizetype>(size - 1));
    const qsizetype split = data[0] % (rest.size() + 1);
    const QString prefix = QString::fromUtf8(rest.left(split));
    const QByteArray name = rest.mid(split);

    const QString shown = quillon::platform::ShownName(name);
    for (const QChar c : shown) {
        if (IsControl(c.unicode())) {
            Fail("a shown name holds a control, bidi or zero-width character", name);
        }
    }
    if (!WellFormed(shown)) {
        Fail("a shown name is not well-formed text", name);
    }
    if (IsUtf8(name)) {
        QString expected = QString::fromUtf8(name);
        for (QChar& c : expected) {
            if (IsControl(c.unicode())) {
                c = u'?';
            }
        }
        if (shown != expected) {
            Fail("a UTF-8 name is not shown as it is", name);
        }
    } else if (!shown.contains(QChar::ReplacementCharacter)) {
        Fail("a name that is no UTF-8 is shown without a replacement character", name);
    }
    // A shown name is shown as it is: showing it again changes nothing.
    if (quillon::platform::ShownName(shown) != shown) {
        Fail("showing a shown name changes it", name);
    }

    QString appended = prefix;
    quillon::platform::AppendShownName(appended, QByteArrayView(name));
    if (appended != prefix + shown) {
        Fail("AppendShownName differs from ShownName", name);
    }
    return 0;
}
