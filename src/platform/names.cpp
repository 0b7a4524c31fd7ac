// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/names.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace quillon::platform {

QString NameOrderKey(const QString& name) {
    return name.toCaseFolded();
}

std::vector<std::size_t> NameOrder(const std::vector<QString>& names, NameKind kind) {
    // Each name is folded once; the sort then compares plain code units.
    std::vector<QString> keys;
    keys.reserve(names.size());
    for (const QString& name : names) {
        keys.push_back(kind == NameKind::Directory ? NameOrderKey(u'[' + name + u']')
                                                   : NameOrderKey(name));
    }
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
}

QString JoinPath(const QString& directory, const QString& name) {
    const QChar separator = QDir::separator();
    if (directory.endsWith(separator)) {
        return directory + name;
    }
    QString path;
    path.reserve(directory.size() + 1 + name.size());
    path += directory;
    path += separator;
    path += name;
    return path;
}

namespace {

// A byte as a shown name has it, folded, where the byte alone tells: an ASCII letter, digit,
// mark or control character. Names of such bytes alone compare as their shown, case-folded
// texts do, without making those texts; any other name takes the way through its text.
bool AsciiKey(QByteArrayView raw) {
    for (char c : raw) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

constexpr char FoldedAscii(char c) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
        return '?';
    }
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// FoldedAscii of every ASCII byte, looked up: a sort compares names byte by byte millions of
// times.
constexpr std::array<unsigned char, 128> kFolded = [] {
    std::array<unsigned char, 128> folded{};
    for (int c = 0; c < 128; ++c) {
        folded[static_cast<std::size_t>(c)] = static_cast<unsigned char>(FoldedAscii(char(c)));
    }
    return folded;
}();

// Two names of ASCII bytes, each ended by its NUL, as AsciiKey's texts compare: a name that is
// the beginning of the other comes first.
bool AsciiLess(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (*a == '\0' || *b == '\0') {
            return *a == '\0' && *b != '\0';
        }
        const unsigned char x = kFolded[static_cast<unsigned char>(*a)];
        const unsigned char y = kFolded[static_cast<unsigned char>(*b)];
        if (x != y) {
            return x < y;
        }
    }
}

// The first eight bytes of a name of ASCII bytes, folded, as one number that orders as
// AsciiLess does: a folded byte is never 0, so a name that ends within the eight comes before
// every longer name that begins as it does.
std::uint64_t FoldedBeginning(QByteArrayView name) {
    std::uint64_t beginning = 0;
    for (qsizetype i = 0; i < 8; ++i) {
        const unsigned char byte =
            i < name.size() ? kFolded[static_cast<unsigned char>(name[i])] : 0;
        beginning = beginning << 8 | byte;
    }
    return beginning;
}

} // namespace

QByteArrayView RawNameAt(const QByteArray& names, const std::vector<qsizetype>& starts,
                         std::size_t entry) {
    const qsizetype start = starts[entry];
    const qsizetype end = entry + 1 < starts.size() ? starts[entry + 1] : names.size();
    // Without the NUL that ends each name.
    return QByteArrayView(names).sliced(start, end - start - 1);
}

std::vector<std::uint32_t> FileNameOrder(const QByteArray& names,
                                         const std::vector<qsizetype>& starts) {
    const auto raw = [&](std::uint32_t entry) { return RawNameAt(names, starts, entry); };
    // Each name is looked at once: whether it is of ASCII bytes, and then its first eight bytes
    // folded into one number, so that most comparisons of a sort never reach the names, which
    // lie scattered in memory. Keys are made only for the names that need more than their bytes.
    struct Item {
        std::uint64_t beginning; // the first eight folded bytes, most significant first
        std::uint32_t entry;
        bool ascii;
    };
    std::vector<Item> items(starts.size());
    std::unordered_map<std::uint32_t, QString> keys;
    for (std::uint32_t entry = 0; entry < starts.size(); ++entry) {
        const QByteArrayView name = raw(entry);
        Item& item = items[entry];
        item.entry = entry;
        item.ascii = AsciiKey(name);
        item.beginning = item.ascii ? FoldedBeginning(name) : 0;
        if (!item.ascii) {
            keys.emplace(entry, NameOrderKey(ShownName(name.toByteArray())));
        }
    }
    const auto key = [&](std::uint32_t entry) {
        return keys.count(entry) ? keys.at(entry)
                                 : NameOrderKey(ShownName(raw(entry).toByteArray()));
    };
    // Names equal in order keep the order the directory yields them, told by their places:
    // a sort in place needs no buffer of its own, which for a million names is megabytes.
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        if (a.ascii && b.ascii) {
            if (a.beginning != b.beginning) {
                return a.beginning < b.beginning;
            }
            // The block ends each name with its NUL.
            const char* x = names.constData() + starts[a.entry];
            const char* y = names.constData() + starts[b.entry];
            if (AsciiLess(x, y)) {
                return true;
            }
            return !AsciiLess(y, x) && a.entry < b.entry;
        }
        const QString& x = key(a.entry);
        const QString& y = key(b.entry);
        if (x != y) {
            return x < y;
        }
        return a.entry < b.entry;
    });
    std::vector<std::uint32_t> order;
    order.reserve(items.size());
    for (const Item& item : items) {
        order.push_back(item.entry);
    }
    return order;
}

} // namespace quillon::platform
