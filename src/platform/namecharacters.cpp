// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/namecharacters.h"

#include <utility>

namespace quillon::platform {

bool IsControlCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

bool IsBidiControl(char32_t c) {
    return (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

bool IsZeroWidthCharacter(char32_t c) {
    return (c >= 0x200b && c <= 0x200f) || c == 0x2060 || c == 0xfeff;
}

bool IsUnsafeToShow(char32_t c) {
    return IsControlCharacter(c) || IsBidiControl(c) || IsZeroWidthCharacter(c);
}

namespace {

void AppendEscape(QByteArray& out, char32_t c) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += kHex[(c >> shift) & 0xf];
    }
}

// The number of bytes of a UTF-8 character by its first byte; 1 for a byte that begins none.
int SequenceLength(unsigned char lead) {
    if (lead >= 0xf0 && lead <= 0xf4) {
        return 4;
    }
    if (lead >= 0xe0) {
        return lead <= 0xef ? 3 : 1;
    }
    return lead >= 0xc2 ? 2 : 1;
}

bool Continues(char c) {
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

} // namespace

bool TerminalRecordEscape::Parts(char c) const {
    switch (m_syntax) {
    case RecordSyntax::Tsv:
        return c == '\t' || c == '\n';
    case RecordSyntax::Csv:
        return !m_quoted && (c == '\r' || c == '\n');
    case RecordSyntax::Json:
        break;
    }
    return c == '\n';
}

void TerminalRecordEscape::Append(QByteArray& out, QByteArrayView utf8) {
    if (m_pending.isEmpty()) {
        Take(out, utf8);
        return;
    }
    QByteArray joined = std::exchange(m_pending, QByteArray());
    joined += utf8;
    Take(out, joined);
}

void TerminalRecordEscape::Finish(QByteArray& out) {
    out += std::exchange(m_pending, QByteArray());
}

void TerminalRecordEscape::Take(QByteArray& out, QByteArrayView utf8) {
    const qsizetype size = utf8.size();
    qsizetype i = 0;
    while (i < size) {
        const char c = utf8[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            if (m_syntax == RecordSyntax::Csv && c == '"') {
                // A doubled quote within a field turns this twice: it stays quoted.
                m_quoted = !m_quoted;
            }
            if (IsControlCharacter(byte) && !Parts(c)) {
                AppendEscape(out, byte);
            } else {
                out += c;
            }
            ++i;
            continue;
        }
        const int length = SequenceLength(byte);
        if (i + length > size) {
            // Cut at the end of the piece: it is finished with the next one, if it continues.
            bool continuing = true;
            for (qsizetype j = i + 1; j < size; ++j) {
                continuing = continuing && Continues(utf8[j]);
            }
            if (continuing) {
                m_pending = utf8.sliced(i).toByteArray();
                return;
            }
        }
        char32_t code = length == 1 ? byte : byte & (0x7f >> length);
        bool whole = length > 1 && i + length <= size;
        for (int j = 1; whole && j < length; ++j) {
            whole = Continues(utf8[i + j]);
            code = code << 6 | (static_cast<unsigned char>(utf8[i + j]) & 0x3f);
        }
        // An overlong form, or beyond Unicode, is no character either: a terminal shows it
        // as a wrong byte.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        whole = whole && code >= kLeast[length] && code <= 0x10ffff;
        if (!whole) {
            // No character: the byte goes on as it is.
            out += c;
            ++i;
            continue;
        }
        if (IsUnsafeToShow(code)) {
            AppendEscape(out, code);
        } else {
            out += utf8.sliced(i, length);
        }
        i += length;
    }
}

} // namespace quillon::platform
