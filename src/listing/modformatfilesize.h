// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

#include <array>
#include <vector>

namespace quillon {

// The size field's text: bytes, KB, MB or GB (powers of 1024) with the locale's separators.
// A negative size, or one that is not whole and falls between two units, gives the empty text.
QString FormatFileSize(double size);
QString FormatFileSize(double size, const QLocale& locale);

// FormatFileSize's text of a whole number of bytes, appended to a text without making one of its
// own. The locale's digits, separators and grouping are learnt once, from how QLocale writes
// numbers of each length; the arithmetic is on integers, rounded as QLocale rounds the exact
// quotient (halves away from zero).
class FileSizeText {
public:
    explicit FileSizeText(const QLocale& locale);

    // The same text as FormatFileSize(static_cast<double>(size), locale).
    void AppendTo(QString& out, qint64 size) const;

private:
    // How a number with a given count of integer digits is written in one of the three forms:
    // the text before, between and after its digits.
    struct Shape {
        std::vector<QString> between;
        bool valid = false;
    };
    enum Form { Bytes, Whole, TwoDecimals, FormCount };
    static constexpr int kMaxDigits = 20;

    void Append(QString& out, Form form, quint64 value) const;

    QLocale m_locale;
    std::array<QString, 10> m_digits;
    std::array<std::array<Shape, kMaxDigits + 1>, FormCount> m_shapes;
};

} // namespace quillon
