// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/cataloguewriter_p.h"

#include "shared/version.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QLocale>

#include <utility>

namespace quillon {
namespace {

QByteArray Resource(const char* name) {
    QFile file(QStringLiteral(":/catalogue/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        // Built in: missing only in a broken build.
        qFatal("catalogue resource %s missing", name);
    }
    return file.readAll();
}

// The CSP source that lets exactly this inline block run or apply.
QByteArray HashSource(const QByteArray& block) {
    return "'sha256-" + QCryptographicHash::hash(block, QCryptographicHash::Sha256).toBase64() +
           "'";
}

qint64 DaysFromCivil(qint64 year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int Number(QByteArrayView text, qsizetype from, qsizetype length) {
    int value = 0;
    for (qsizetype i = from; i < from + length; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A record's time text taken apart: the local time it shows in seconds, the fraction with its
// dot (or nothing) and the offset (or Z).
struct TimeParts {
    qint64 local = 0;
    QByteArrayView fraction;
    QByteArrayView offset;
};

std::optional<TimeParts> PartsOf(QByteArrayView text) {
    // YYYY-MM-DDTHH:MM:SS, then the rest.
    if (text.size() < 20 || text[10] != 'T') {
        return std::nullopt;
    }
    TimeParts parts;
    parts.local =
        DaysFromCivil(Number(text, 0, 4), Number(text, 5, 2), Number(text, 8, 2)) * 86400 +
        Number(text, 11, 2) * 3600 + Number(text, 14, 2) * 60 + Number(text, 17, 2);
    qsizetype at = 19;
    if (text[at] == '.') {
        const qsizetype from = at;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        }
        parts.fraction = text.sliced(from, at - from);
    }
    parts.offset = text.sliced(at);
    return parts;
}

// An entry that could not be examined is of no known kind: 4, shown empty.
const char* KindDigit(std::optional<platform::NodeKind> known) {
    if (!known) {
        return "4";
    }
    switch (*known) {
    case platform::NodeKind::Directory:
        return "0";
    case platform::NodeKind::File:
        return "1";
    case platform::NodeKind::Link:
        return "2";
    case platform::NodeKind::Other:
        break;
    }
    return "3";
}

void AppendPath(QByteArray& out, QByteArrayView directory, QByteArrayView name) {
    out.append(directory);
    if (!directory.endsWith('/')) {
        out.append('/');
    }
    out.append(name);
}

// A word of the shell: quoted where it holds more than letters, digits and a few marks.
QString ShellWord(const QString& word) {
    bool plain = !word.isEmpty();
    for (const QChar c : word) {
        plain = plain && (c.isLetterOrNumber() || QStringView(u"-_./=+,:@").contains(c));
    }
    return plain ? word : u'\'' + QString(word).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

} // namespace

void AppendScriptJsonString(QByteArray& out, QByteArrayView text) {
    const QByteArray valid = text.isValidUtf8() ? QByteArray() : QString::fromUtf8(text).toUtf8();
    const QByteArrayView bytes = text.isValidUtf8() ? text : QByteArrayView(valid);
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || c == '<' || c == '>' || c == '&') {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else if (byte == 0xe2 && i + 2 < bytes.size() && bytes[i + 1] == '\x80' &&
                   (bytes[i + 2] == '\xa8' || bytes[i + 2] == '\xa9')) {
            // Line and paragraph separators end a line in older script engines.
            out += bytes[i + 2] == '\xa8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out += c;
        }
    }
    out += '"';
}

QString CatalogueWriter::OptionsText(const ListingOptions& options, const ListingShape& shape) {
    QStringList words;
    if (shape.recursive) {
        words << QStringLiteral("--recursive");
    }
    if (shape.oneFileSystem) {
        words << QStringLiteral("--one-file-system");
    }
    if (shape.filter.maxDepth) {
        words << QStringLiteral("--max-depth") << QString::number(*shape.filter.maxDepth);
    }
    for (const QByteArray& pattern : shape.filter.excluded) {
        words << QStringLiteral("--exclude") << ShellWord(QString::fromUtf8(pattern));
    }
    if (shape.filter.dirsOnly) {
        words << QStringLiteral("--dirs-only");
    }
    if (shape.totals) {
        words << QStringLiteral("--totals");
    }
    for (const ListingOptionRow& row : kListingOptions) {
        if (options.IsOn(row.option) != row.atStart) {
            words << QStringLiteral("--") + QLatin1String(row.commandLineSwitch);
        }
    }
    return words.join(u' ');
}

CatalogueWriter::CatalogueWriter(const ListingOptions& options, const ListingShape& shape) {
    const QByteArray style = Resource("page.css");
    const QByteArray script = Resource("page.js");
    QByteArray page = Resource("page.html");
    const QByteArray csp = "default-src 'none'; script-src " + HashSource(script) + "; style-src " +
                           HashSource(style) +
                           "; img-src 'none'; base-uri 'none'; form-action 'none'";
    page.replace("{{csp}}", csp);
    page.replace("{{version}}", kVersion);
    // The style and script go in last, so that nothing in them is taken for a placeholder.
    const qsizetype data = page.indexOf("{{data}}");
    m_opening = page.left(data);
    m_closing = page.mid(data + 8);
    m_opening.replace("{{style}}", style);
    m_closing.replace("{{script}}", script);

    // The moment of the listing, as the records write a time.
    QByteArray when;
    m_times.AppendTo(when, platform::Timestamp{QDateTime::currentSecsSinceEpoch(), 0});

    QByteArrayList columns;
    const std::pair<ListingOption, const char*> fields[] = {
        {ListingOption::FileSize, "\"size\""},
        {ListingOption::Created, "\"created\""},
        {ListingOption::Accessed, "\"accessed\""},
        {ListingOption::Modified, "\"modified\""}};
    for (const auto& [option, key] : fields) {
        if (options.IsOn(option)) {
            columns << key;
        }
    }
    if (columns.isEmpty()) {
        // No field chosen: a catalogue shows them all.
        for (const auto& [option, key] : fields) {
            columns << key;
        }
    }
    const QLocale locale;
    QByteArray meta = "{\"meta\":{\"version\":";
    AppendScriptJsonString(meta, kVersion);
    meta += ",\"when\":";
    AppendScriptJsonString(meta, when);
    meta += ",\"options\":";
    AppendScriptJsonString(meta, OptionsText(options, shape).toUtf8());
    meta += ",\"columns\":[" + columns.join(',') + "],\"group\":";
    AppendScriptJsonString(meta, locale.groupSeparator().toUtf8());
    meta += ",\"decimal\":";
    AppendScriptJsonString(meta, locale.decimalPoint().toUtf8());
    meta += ",\"totals\":";
    meta += shape.totals ? "true" : "false";
    meta += "},\"items\":[";
    m_opening += meta;
}

void CatalogueWriter::AppendOpening(QByteArray& out) {
    out += m_opening;
}

void CatalogueWriter::Separate(QByteArray& out) {
    if (!m_firstItem) {
        out += ',';
    }
    m_firstItem = false;
}

void CatalogueWriter::BeginFolder(QByteArray& out, QByteArrayView path, bool given) {
    Separate(out);
    const auto pending = given ? m_pending.end() : m_pending.find(path.toByteArray());
    if (pending != m_pending.end()) {
        out += QByteArray::number(pending->second);
        m_pending.erase(pending);
        return;
    }
    if (given) {
        // A directory given starts a tree of its own: no folder of an earlier one is entered
        // now.
        m_pending.clear();
    }
    // A folder that was not announced (none is) would stand as a tree of its own.
    out += QByteArray::number(-1 - qint64(m_givenNames.size()));
    m_givenNames.push_back(path.toByteArray());
}

void CatalogueWriter::Time(QByteArray& out, const std::optional<platform::Timestamp>& stamp,
                           bool first) {
    // The entry's time before this one, whose text is still in m_stamp.
    std::swap(m_stamp, m_before);
    m_stamp.resize(0);
    if (stamp) {
        m_times.AppendTo(m_stamp, *stamp);
    }
    const std::optional<TimeParts> parts = PartsOf(m_stamp);
    if (!parts) {
        out += "null";
        return;
    }
    // Files copied or made at once have the same time twice or thrice.
    if (!first && m_stamp == m_before) {
        out += "true";
        return;
    }
    if (!m_base) {
        // Times are written from the first, which makes them short in a tree written within
        // days or years of it.
        m_base = parts->local;
    }
    std::size_t offset = 0;
    while (offset < m_offsets.size() && m_offsets[offset] != parts->offset) {
        ++offset;
    }
    if (offset == m_offsets.size()) {
        m_offsets.push_back(parts->offset.toByteArray());
    }
    const QByteArray seconds = QByteArray::number(parts->local - *m_base);
    if (parts->fraction.isEmpty() && offset == 0) {
        out += seconds;
        return;
    }
    out += '"';
    out += seconds;
    out += parts->fraction;
    if (offset != 0) {
        out += '~';
        out += QByteArray::number(qulonglong(offset));
    }
    out += '"';
}

void CatalogueWriter::AppendEntry(QByteArray& out, const EntryRecord& entry, bool entered) {
    if (entered) {
        m_path.resize(0);
        AppendPath(m_path, entry.directory, entry.name);
        m_pending.emplace(m_path, m_entries);
    }
    ++m_entries;
    Separate(out);
    AppendScriptJsonString(out, entry.name);
    out += ',';
    out += KindDigit(entry.kind);
    out += ',';
    if (entry.size) {
        out += QByteArray::number(*entry.size);
    } else {
        out += "null";
    }
    bool first = true;
    for (const auto* stamp : {&entry.created, &entry.accessed, &entry.modified}) {
        out += ',';
        Time(out, *stamp, std::exchange(first, false));
    }
}

void CatalogueWriter::AppendClosing(QByteArray& out) {
    out += "],\"end\":{\"given\":[";
    for (std::size_t i = 0; i < m_givenNames.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        AppendScriptJsonString(out, m_givenNames[i]);
    }
    out += "],\"base\":" + QByteArray::number(m_base.value_or(0)) + ",\"offsets\":[";
    for (std::size_t i = 0; i < m_offsets.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        AppendScriptJsonString(out, m_offsets[i]);
    }
    out += "]}}";
    out += m_closing;
    m_closing.clear();
}

} // namespace quillon
