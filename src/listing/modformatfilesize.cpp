// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/modformatfilesize.h"

#include "listing/shorttext_p.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

constexpr double kKilo = 1024.0;
constexpr double kMega = 1048576.0;
constexpr double kGiga = 1073741824.0;

QString Number(const QLocale& locale, double value, int decimals, bool grouped) {
    const QLocale::NumberOptions options = locale.numberOptions();
    const bool omitsGroups = options.testFlag(QLocale::OmitGroupSeparator);
    if (omitsGroups != grouped) {
        return locale.toString(value, 'f', decimals);
    }
    // The C locale leaves groups out unless told; the patterns decide here, not the locale.
    QLocale adjusted = locale;
    adjusted.setNumberOptions(grouped
                                  ? options & ~QLocale::NumberOptions(QLocale::OmitGroupSeparator)
                                  : options | QLocale::OmitGroupSeparator);
    return adjusted.toString(value, 'f', decimals);
}

} // namespace

QString FormatFileSize(double size) {
    return FormatFileSize(size, QLocale::system());
}

QString FormatFileSize(double size, const QLocale& locale) {
    if (!std::isfinite(size)) {
        return {};
    }
    size += 0.0; // a negative zero is written as 0
    if (size >= 0 && size <= kKilo - 1) {
        return Number(locale, size, 0, false) + QLatin1String(" Bytes");
    }
    if (size >= kKilo && size <= kMega - 1) {
        return Number(locale, size / kKilo, 0, true) + QLatin1String(" KB");
    }
    if (size >= kMega && size <= kGiga - 1) {
        return Number(locale, size / kMega, 2, true) + QLatin1String(" MB");
    }
    if (size > kGiga - 1) {
        return Number(locale, size / kGiga, 2, true) + QLatin1String(" GB");
    }
    return {};
}

namespace {

// A number of so many integer digits, each one distinct from its neighbours, and exact as a
// double.
double Probe(int digits) {
    double value = 0;
    for (int i = 0; i < digits; ++i) {
        value = value * 10 + (i % 9 + 1);
    }
    return value;
}

} // namespace

FileSizeText::FileSizeText(const QLocale& locale) : m_locale(locale) {
    for (int digit = 0; digit < 10; ++digit) {
        m_digits[static_cast<std::size_t>(digit)] = Number(locale, digit, 0, false);
    }
    const struct {
        Form form;
        int decimals;
        bool grouped;
    } forms[] = {{Bytes, 0, false}, {Whole, 0, true}, {TwoDecimals, 2, true}};
    for (const auto& form : forms) {
        // Exact as a double up to 15 digits; no size needs more than 11.
        for (int digits = 1; digits <= 15; ++digits) {
            const double value = Probe(digits) + (form.decimals ? 0.25 : 0.0);
            const QString text = Number(locale, value, form.decimals, form.grouped);
            Shape& shape = m_shapes[form.form][static_cast<std::size_t>(digits)];
            shape.between.emplace_back();
            qsizetype at = 0;
            int places = 0;
            while (at < text.size()) {
                const auto digit =
                    std::find_if(m_digits.begin(), m_digits.end(), [&](const QString& d) {
                        return !d.isEmpty() && QStringView(text).sliced(at).startsWith(d);
                    });
                if (digit != m_digits.end()) {
                    at += digit->size();
                    ++places;
                    shape.between.emplace_back();
                } else {
                    shape.between.back() += text.at(at++);
                }
            }
            shape.valid = places == digits + form.decimals;
        }
    }
}

void FileSizeText::Append(QString& out, Form form, quint64 value) const {
    // The digits, most significant first; the last two are decimals in the decimal form.
    char digits[kMaxDigits + 2];
    int count = 0;
    do {
        digits[count++] = static_cast<char>(value % 10);
        value /= 10;
    } while (value > 0);
    const int decimals = form == TwoDecimals ? 2 : 0;
    while (count < decimals + 1) {
        digits[count++] = 0;
    }
    const int integerDigits = count - decimals;
    const Shape& shape = m_shapes[form][static_cast<std::size_t>(integerDigits)];
    if (!shape.valid) {
        // A locale whose numbers could not be taken apart: its own way, at its own cost.
        quint64 whole = 0;
        for (int i = count; i-- > 0;) {
            whole = whole * 10 + static_cast<quint64>(digits[i]);
        }
        const double number = decimals ? static_cast<double>(whole) / 100 : double(whole);
        out += Number(m_locale, number, decimals, form != Bytes);
        return;
    }
    ShortText text;
    text.Add(shape.between[0]);
    for (int slot = 0; slot < count; ++slot) {
        text.Add(m_digits[static_cast<std::size_t>(digits[count - 1 - slot])]);
        text.Add(shape.between[static_cast<std::size_t>(slot) + 1]);
    }
    text.AppendTo(out);
}

void FileSizeText::AppendTo(QString& out, qint64 size) const {
    if (size < 0) {
        return;
    }
    constexpr quint64 kKiloBytes = 1024;
    constexpr quint64 kMegaBytes = kKiloBytes * 1024;
    constexpr quint64 kGigaBytes = kMegaBytes * 1024;
    // The size as the double FormatFileSize is given: beyond 2^53 bytes that is rounded.
    const auto bytes = static_cast<quint64>(static_cast<double>(size));
    // value / unit rounded to hundredths (or to a whole), a half away from zero.
    const auto rounded = [](quint64 value, quint64 unit, quint64 scale) {
        const quint64 whole = value / unit;
        const quint64 rest = value % unit * scale;
        return whole * scale + rest / unit + (rest % unit * 2 >= unit ? 1 : 0);
    };
    if (bytes < kKiloBytes) {
        Append(out, Bytes, bytes);
        out += QLatin1String(" Bytes");
    } else if (bytes < kMegaBytes) {
        Append(out, Whole, rounded(bytes, kKiloBytes, 1));
        out += QLatin1String(" KB");
    } else if (bytes < kGigaBytes) {
        Append(out, TwoDecimals, rounded(bytes, kMegaBytes, 100));
        out += QLatin1String(" MB");
    } else {
        Append(out, TwoDecimals, rounded(bytes, kGigaBytes, 100));
        out += QLatin1String(" GB");
    }
}

} // namespace quillon
