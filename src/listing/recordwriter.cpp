// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/recordwriter_p.h"

#include <QLocale>

namespace quillon {
namespace {

using platform::NodeKind;
using platform::Timestamp;

const char* KindWord(NodeKind kind) {
    switch (kind) {
    case NodeKind::Directory:
        return "directory";
    case NodeKind::File:
        return "file";
    case NodeKind::Link:
        return "link";
    case NodeKind::Other:
        break;
    }
    return "other";
}

void AppendPath(QByteArray& out, QByteArrayView directory, QByteArrayView name) {
    out.append(directory);
    if (!directory.endsWith('/')) {
        out.append('/');
    }
    out.append(name);
}

} // namespace

RecordWriter::RecordWriter(ListingFormat format, bool totals)
    : m_format(format), m_totals(totals), m_sizes(QLocale()) {}

// No header for JSON Lines, since each record names its own keys. The names are written with
// commas and then turned into tabs for TSV. CSV rows end in CR LF and TSV rows in LF, matching
// End.
void RecordWriter::AppendHeader(QByteArray& out) const {
    if (m_format == ListingFormat::Json) {
        return;
    }
    const char separator = m_format == ListingFormat::Tsv ? '\t' : ',';
    QByteArray header = "path,name,kind,size,created,accessed,modified,path_base64,name_base64";
    if (m_totals) {
        header += ",directories,files,links,other,unexamined,size_text";
    }
    header.replace(',', separator);
    out += header;
    out += m_format == ListingFormat::Csv ? "\r\n" : "\n";
}

// The first field of a record opens the JSON object and writes no separator in any format. Each
// later field is preceded by a tab in TSV, and by a comma in both CSV and JSON.
void RecordWriter::Separate(QByteArray& out, bool first) const {
    if (first) {
        if (m_format == ListingFormat::Json) {
            out += '{';
        }
        return;
    }
    out += m_format == ListingFormat::Tsv ? '\t' : ',';
}

// Only JSON writes key names. TSV and CSV rely on the header row giving the same field order.
void RecordWriter::Key(QByteArray& out, const char* key) const {
    if (m_format == ListingFormat::Json) {
        out += '"';
        out += key;
        out += "\":";
    }
}

void RecordWriter::Text(QByteArray& out, QByteArrayView utf8) const {
    if (m_format == ListingFormat::Tsv) {
        // One entry is one row: the bytes that would end a field or a row, and the escape
        // itself, are escaped.
        for (const char c : utf8) {
            switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
            }
        }
        return;
    }
    // Quoting is decided on the raw bytes, and the ' mark goes inside the quotes. For example,
    // =1,2 becomes "'=1,2" and a"b becomes "a""b".
    if (m_format == ListingFormat::Csv) {
        // What a spreadsheet would take for the start of a formula (TAB and CR are dropped
        // before one by some), and the mark itself, so that the rule stays one to undo.
        const bool marked = !utf8.isEmpty() && QByteArrayView("=+-@\t\r'").contains(utf8.front());
        bool quote = false;
        for (const char c : utf8) {
            if (c == ',' || c == '"' || c == '\r' || c == '\n') {
                quote = true;
                break;
            }
        }
        if (quote) {
            out += '"';
        }
        if (marked) {
            out += '\'';
        }
        for (const char c : utf8) {
            if (c == '"') {
                out += '"';
            }
            out += c;
        }
        if (quote) {
            out += '"';
        }
        return;
    }
    out += '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    out += '"';
}

void RecordWriter::Number(QByteArray& out, std::optional<std::uint64_t> value) const {
    if (!value) {
        Empty(out);
        return;
    }
    out += QByteArray::number(qulonglong(*value));
}

// In TSV and CSV an unknown field is nothing at all, leaving two separators side by side.
void RecordWriter::Empty(QByteArray& out) const {
    if (m_format == ListingFormat::Json) {
        out += "null";
    }
}

// m_stamp is reused for every time field. No stamp, or a stamp that formats to no text, both give
// an empty field. The stamp is quoted only in JSON, where it must be a string.
void RecordWriter::Time(QByteArray& out, const std::optional<Timestamp>& stamp) {
    m_stamp.resize(0);
    if (stamp) {
        m_times.AppendTo(m_stamp, *stamp);
    }
    if (m_stamp.isEmpty()) {
        Empty(out);
    } else if (m_format == ListingFormat::Json) {
        out += '"';
        out += m_stamp;
        out += '"';
    } else {
        out += m_stamp;
    }
}

// A path that is valid UTF-8 makes the check on its name unneeded. The name follows a '/' byte and
// runs to the end, so it cannot cut a sequence in two.
void RecordWriter::AppendEntry(QByteArray& out, const EntryRecord& entry) {
    m_path.resize(0);
    AppendPath(m_path, entry.directory, entry.name);
    const bool pathText = QByteArrayView(m_path).isValidUtf8();
    const bool nameText = pathText || entry.name.isValidUtf8();
    // Bytes that are not UTF-8 are passed through QString, which reads each bad byte as U+FFFD.
    // The returned view points into m_readable, so it must be written out before the next call;
    // this is why the path is passed to Text before the name is converted.
    const auto readable = [this](QByteArrayView bytes, bool text) -> QByteArrayView {
        if (text) {
            return bytes;
        }
        m_readable = QString::fromUtf8(bytes).toUtf8();
        return m_readable;
    };
    Separate(out, true);
    Key(out, "path");
    Text(out, readable(m_path, pathText));
    Separate(out, false);
    Key(out, "name");
    Text(out, readable(entry.name, nameText));
    Separate(out, false);
    Key(out, "kind");
    if (entry.kind) {
        Text(out, KindWord(*entry.kind));
    } else {
        Empty(out);
    }
    Separate(out, false);
    Key(out, "size");
    Number(out,
           entry.size ? std::optional<std::uint64_t>(std::uint64_t(*entry.size)) : std::nullopt);
    Separate(out, false);
    Key(out, "created");
    Time(out, entry.created);
    Separate(out, false);
    Key(out, "accessed");
    Time(out, entry.accessed);
    Separate(out, false);
    Key(out, "modified");
    Time(out, entry.modified);
    Separate(out, false);
    Key(out, "path_base64");
    // The base64 fields are filled only when the readable text lost bytes. Otherwise they stay
    // empty (null in JSON).
    if (pathText) {
        Empty(out);
    } else {
        Text(out, m_path.toBase64());
    }
    Separate(out, false);
    Key(out, "name_base64");
    if (nameText) {
        Empty(out);
    } else {
        Text(out, entry.name.toByteArray().toBase64());
    }
    End(out, nullptr);
}

// A totals record fills the entry fields as far as they apply. The name is an empty text (an empty
// string "" in JSON, not null), the kind is total or grand-total, the size is the summed bytes,
// and the three times are always empty.
void RecordWriter::AppendTotals(QByteArray& out, QByteArrayView directory,
                                const ListingTotals& totals, bool grand) {
    const bool pathText = directory.isValidUtf8();
    Separate(out, true);
    Key(out, "path");
    Text(out, pathText ? directory.toByteArray() : QString::fromUtf8(directory).toUtf8());
    Separate(out, false);
    Key(out, "name");
    Text(out, "");
    Separate(out, false);
    Key(out, "kind");
    Text(out, grand ? "grand-total" : "total");
    Separate(out, false);
    Key(out, "size");
    Number(out, totals.bytes);
    for (const char* key : {"created", "accessed", "modified"}) {
        Separate(out, false);
        Key(out, key);
        Empty(out);
    }
    Separate(out, false);
    Key(out, "path_base64");
    if (pathText) {
        Empty(out);
    } else {
        Text(out, directory.toByteArray().toBase64());
    }
    Separate(out, false);
    Key(out, "name_base64");
    Empty(out);
    End(out, &totals);
}

// With totals, entry records (totals null) get empty count fields and an empty size_text. This
// keeps every row the same width as the header, and every JSON object with the same keys.
void RecordWriter::End(QByteArray& out, const ListingTotals* totals) {
    if (m_totals) {
        const auto count = [&](const char* key, std::uint64_t ListingTotals::*field) {
            Separate(out, false);
            Key(out, key);
            Number(out, totals ? std::optional<std::uint64_t>(totals->*field) : std::nullopt);
        };
        count("directories", &ListingTotals::directories);
        count("files", &ListingTotals::files);
        count("links", &ListingTotals::links);
        count("other", &ListingTotals::other);
        count("unexamined", &ListingTotals::unexamined);
        Separate(out, false);
        Key(out, "size_text");
        if (totals) {
            QString text;
            // size_text is the same text FileSizeText gives the size field. For example, 1536
            // bytes is written as 2 KB.
            m_sizes.AppendTo(text, qint64(totals->bytes));
            Text(out, text.toUtf8());
        } else {
            Empty(out);
        }
    }
    if (m_format == ListingFormat::Json) {
        out += "}\n";
    } else if (m_format == ListingFormat::Csv) {
        out += "\r\n";
    } else {
        out += '\n';
    }
}

} // namespace quillon
