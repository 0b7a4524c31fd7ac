// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Names as the catalogue page carries them in its JSON block: AppendScriptJsonString. Input: a
// name as the file system has it, any bytes at all. Checks that the string holds nothing that
// could end the block, open a comment or start markup (no "<", ">" or "&", no control character
// and no line separator as it is), that it is UTF-8, and that a JSON reader gets the name back:
// as it is when it is UTF-8, with U+FFFD for each wrong byte as the other formats show it.

#include "listing/cataloguewriter_p.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char* what, const QByteArray& name, const QByteArray& written) {
    std::fprintf(stderr, "%s; name: %s; written: %s\n", what, name.toHex().constData(),
                 written.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray name(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QByteArray written;
    quillon::AppendScriptJsonString(written, name);
    for (const char c : written) {
        if (c == '<' || c == '>' || c == '&' || static_cast<unsigned char>(c) < 0x20) {
            Fail("a character the page must not hold as it is", name, written);
        }
    }
    if (written.contains("\xe2\x80\xa8") || written.contains("\xe2\x80\xa9")) {
        Fail("a line separator as it is", name, written);
    }
    if (!QByteArrayView(written).isValidUtf8()) {
        Fail("not UTF-8", name, written);
    }
    QJsonParseError error;
    const QJsonDocument read = QJsonDocument::fromJson("[" + written + "]", &error);
    if (error.error != QJsonParseError::NoError || !read.isArray() || read.array().size() != 1) {
        Fail("not one JSON string", name, written);
    }
    if (read.array().at(0).toString() != QString::fromUtf8(name)) {
        Fail("the name does not come back", name, written);
    }
    return 0;
}
