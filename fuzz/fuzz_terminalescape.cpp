// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Records on their way to a terminal: platform::TerminalRecordEscape. Input: a byte that picks
// the syntax (TSV, CSV, JSON), a byte that cuts the rest in two pieces, then any bytes. Checks
// that the pieces give what the whole gives, that no control, bidi or zero-width character is
// left in the output but the bytes that part fields and rows, and that nothing is lost: where
// the input holds no backslash, reading each \uXXXX back gives the input.

#include "platform/namecharacters.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using quillon::platform::RecordSyntax;

namespace {

[[noreturn]] void Fail(const char* what, const QByteArray& input) {
    std::fprintf(stderr, "%s; input: %s\n", what, input.toHex().constData());
    std::abort();
}

bool IsUnsafe(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0x202a && c <= 0x202e) ||
           (c >= 0x2066 && c <= 0x2069) || (c >= 0x200b && c <= 0x200f) || c == 0x2060 ||
           c == 0xfeff;
}

// Bytes that may stay raw: TAB and LF part TSV's fields and rows, CR and LF end CSV's rows (and
// are escaped within quotes, which this check does not follow), LF ends JSON's.
bool Parts(RecordSyntax syntax, char32_t c) {
    switch (syntax) {
    case RecordSyntax::Tsv:
        return c == '\t' || c == '\n';
    case RecordSyntax::Csv:
        return c == '\r' || c == '\n';
    case RecordSyntax::Json:
        break;
    }
    return c == '\n';
}

QByteArray Escaped(RecordSyntax syntax, const QByteArray& first, const QByteArray& second) {
    quillon::platform::TerminalRecordEscape escape(syntax);
    QByteArray out;
    escape.Append(out, first);
    escape.Append(out, second);
    escape.Finish(out);
    return out;
}

// Each \uXXXX read back as the character it stands for.
QByteArray Unescaped(const QByteArray& escaped) {
    QByteArray out;
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        bool number = false;
        const uint code = i + 6 <= escaped.size() && escaped[i] == '\\' && escaped[i + 1] == 'u'
                              ? escaped.mid(i + 2, 4).toUInt(&number, 16)
                              : 0;
        if (number) {
            out += QString(QChar(char16_t(code))).toUtf8();
            i += 5;
        } else {
            out += escaped[i];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const auto syntax = static_cast<RecordSyntax>(data[0] % 3);
    const QByteArray input(reinterpret_cast<const char*>(data + 2),
                           static_cast<qsizetype>(size - 2));
    const qsizetype cut = data[1] % (input.size() + 1);

    const QByteArray whole = Escaped(syntax, input, {});
    if (Escaped(syntax, input.left(cut), input.mid(cut)) != whole) {
        Fail("pieces are escaped otherwise than the whole", input);
    }
    for (const char32_t c : QString::fromUtf8(whole).toUcs4()) {
        if (IsUnsafe(c) && !Parts(syntax, c)) {
            Fail("a character a terminal acts on is left raw", input);
        }
    }
    if (!input.contains('\\') && Unescaped(whole) != input) {
        Fail("reading the escapes back does not give the input", input);
    }
    return 0;
}
