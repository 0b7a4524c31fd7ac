// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The size field as the listing writes it: FileSizeText, which learns a locale's digits and
// grouping once and then writes each size with integer arithmetic, must write exactly what
// FormatFileSize, the plain rule, writes for the same size, in any locale and after any sizes
// before it. The rule is held to its own properties too: either empty, where the size is no
// size or falls between two units, or a number in the locale's own writing that reads back
// within its unit's range and within the rounding of the size itself.
// Input: one byte choosing the locale, then sizes of eight bytes each (any bit pattern, taken
// as a count of bytes and, for the rule's own checks, as a double).

#include "listing/modformatfilesize.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

const std::vector<QLocale>& Locales() {
    static const std::vector<QLocale> locales = [] {
        std::vector<QLocale> all;
        for (const char* name : {"C", "en_US", "de_DE", "fr_FR", "de_CH", "ar_EG", "fa_IR", "hi_IN",
                                 "bn_BD", "ru_RU", "ja_JP", "es_ES", "pt_BR", "my_MM", "pl_PL"}) {
            all.emplace_back(QString::fromLatin1(name));
        }
        return all;
    }();
    return locales;
}

// One per locale, made when the locale is first drawn, as a listing makes one.
const quillon::FileSizeText& SizesFor(std::size_t index) {
    static std::map<std::size_t, std::unique_ptr<quillon::FileSizeText>> made;
    std::unique_ptr<quillon::FileSizeText>& sizes = made[index];
    if (!sizes) {
        sizes = std::make_unique<quillon::FileSizeText>(Locales()[index]);
    }
    return *sizes;
}

struct Unit {
    const char* suffix;
    double factor;
    int decimals;
    double least; // smallest number the unit is written with
    double most;  // largest; infinity where there is none
};

constexpr Unit kUnits[] = {
    {" Bytes", 1.0, 0, 0.0, 1023.0},
    {" KB", 1024.0, 0, 1.0, 1024.0},
    {" MB", 1048576.0, 2, 1.0, 1024.0},
    {" GB", 1073741824.0, 2, 1.0, HUGE_VAL},
};

[[noreturn]] void Fail(const char* what, double size, const QString& text) {
    std::fprintf(stderr, "%s: size %.17g gives \"%s\"\n", what, size, qPrintable(text));
    std::abort();
}

// Whether a size has a text at all: a number no smaller than 0 that is not between bytes and
// kilobytes or kilobytes and megabytes. (Just below a gigabyte it reads "1.00 GB".)
bool HasText(double size) {
    if (!std::isfinite(size) || size < 0) {
        return false;
    }
    for (const double unit : {1024.0, 1048576.0}) {
        if (size > unit - 1 && size < unit) {
            return false;
        }
    }
    return true;
}

// The rule against what it promises.
void CheckRule(double bytes, const QLocale& locale) {
    const QString text = quillon::FormatFileSize(bytes, locale);
    if (text.isEmpty()) {
        if (HasText(bytes)) {
            Fail("no text for a size", bytes, text);
        }
        return;
    }
    if (!HasText(bytes)) {
        Fail("a text for no size", bytes, text);
    }
    for (const Unit& unit : kUnits) {
        if (!text.endsWith(QLatin1String(unit.suffix))) {
            continue;
        }
        bool ok = false;
        const QString number = text.chopped(static_cast<qsizetype>(std::strlen(unit.suffix)));
        const double value = locale.toDouble(number, &ok);
        if (!ok) {
            Fail("number does not read back", bytes, text);
        }
        if (value < unit.least || value > unit.most) {
            Fail("number outside its unit's range", bytes, text);
        }
        // Rounded to the unit's decimals: off by half the last digit at most, and a little
        // for the double's own rounding.
        const double exact = bytes / unit.factor;
        const double tolerance = 0.5 * std::pow(10.0, -unit.decimals) + std::fabs(exact) * 1e-12;
        if (std::fabs(value - exact) > tolerance) {
            Fail("number is not the size", bytes, text);
        }
        return;
    }
    Fail("no unit", bytes, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 + sizeof(qint64)) {
        return 0;
    }
    const std::size_t localeIndex = data[0] % Locales().size();
    const QLocale& locale = Locales()[localeIndex];
    const quillon::FileSizeText& sizes = SizesFor(localeIndex);
    // One text for all sizes, as a listing appends its fields to one chunk.
    QString text = QStringLiteral("line\t");
    for (std::size_t at = 1; at + sizeof(qint64) <= size; at += sizeof(qint64)) {
        qint64 count = 0;
        std::memcpy(&count, data + at, sizeof count);
        const qsizetype start = text.size();
        sizes.AppendTo(text, count);
        const QString expected = quillon::FormatFileSize(static_cast<double>(count), locale);
        if (QStringView(text).sliced(start) != expected) {
            std::fprintf(stderr, "%s: %lld bytes: \"%s\", the rule gives \"%s\"\n",
                         qPrintable(locale.name()), static_cast<long long>(count),
                         qPrintable(text.sliced(start)), qPrintable(expected));
            std::abort();
        }
        double bytes = 0;
        std::memcpy(&bytes, data + at, sizeof bytes);
        CheckRule(bytes, locale);
    }
    return 0;
}
