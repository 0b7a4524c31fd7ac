// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace quillon::platform {

// Characters a name may hold that a screen does not show as themselves: it acts on them, or
// draws nothing for them, so a name holding one reads as another name.
// - control characters: U+0000 to U+001F, U+007F, and U+0080 to U+009F (a terminal takes some
//   of those last for the start of an escape sequence);
// - bidirectional controls: U+202A to U+202E and U+2066 to U+2069, which reorder what follows
//   them ("bidi" U+202E "txt.exe" reads "bidiexe.txt");
// - zero-width characters: U+200B to U+200F, U+2060 and U+FEFF.
bool IsControlCharacter(char32_t c);
bool IsBidiControl(char32_t c);
bool IsZeroWidthCharacter(char32_t c);
// Any of the three: a name shows each such character as "?" (see ShownName).
bool IsUnsafeToShow(char32_t c);

// The syntax of the records that go to a terminal.
enum class RecordSyntax { Tsv, Csv, Json };

// Escapes the records of a machine format on their way to a terminal: each character of their
// fields that IsUnsafeToShow is written "\uXXXX" (four lowercase hexadecimal digits), and the
// bytes that part fields and rows (TAB and LF in TSV; CR and LF outside quotes in CSV; LF in
// JSON) stay as they are. In JSON that is JSON's own escape, and the text stays exact; in TSV,
// whose backslashes are escaped already, it is one more escape, read back as JSON's is; CSV has
// no escapes, so there it is for the eye alone. Takes UTF-8 in pieces of any size, even a
// character cut in two.
class TerminalRecordEscape {
public:
    explicit TerminalRecordEscape(RecordSyntax syntax) : m_syntax(syntax) {}

    // Appends the piece to out, escaped.
    void Append(QByteArray& out, QByteArrayView utf8);
    // Appends what is left of a character cut at the end of the last piece, as it is.
    void Finish(QByteArray& out);

private:
    void Take(QByteArray& out, QByteArrayView utf8);
    bool Parts(char c) const;

    RecordSyntax m_syntax;
    // Within a quoted CSV field, where CR and LF are the field's own.
    bool m_quoted = false;
    // The beginning of a character whose other bytes the next piece brings.
    QByteArray m_pending;
};

} // namespace quillon::platform
