// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/modformatfilesize.h"

#include <QtTest>

#include <limits>
#include <vector>

using namespace quillon;

namespace {

constexpr double kGiga = 1073741824.0;

// Sizes where a text may go wrong: the edges of each unit, every quotient that lies exactly
// halfway between two texts of its unit (which QLocale rounds away from zero), the powers of two
// up to the largest size with their neighbours, where a double can no longer hold every count
// of bytes, and a sweep of sizes of every length from a fixed seed.
std::vector<qint64> SizesToCompare() {
    std::vector<qint64> sizes;
    for (qint64 edge : {qint64(0), qint64(1023), qint64(1048575), qint64(1073741823)}) {
        for (qint64 near = edge - 2; near <= edge + 3; ++near) {
            if (near >= 0) {
                sizes.push_back(near);
            }
        }
    }
    // k / 2 KB, k / 8 MB and k / 8 GB: the odd k are halves of the last digit shown.
    for (qint64 k = 2; k < 2100; ++k) {
        sizes.push_back(k * 512);
    }
    for (qint64 k = 8; k < 8300; ++k) {
        sizes.push_back(k << 17);
        sizes.push_back((k << 17) + 1);
        sizes.push_back((k << 17) - 1);
        sizes.push_back(k << 27);
        sizes.push_back((k << 27) - 1);
    }
    for (int bit = 0; bit < 63; ++bit) {
        const qint64 power = qint64(1) << bit;
        for (qint64 near : {power - 1, power, power + 1}) {
            sizes.push_back(near);
        }
    }
    const qint64 largest = std::numeric_limits<qint64>::max();
    for (qint64 near :
         {(qint64(1) << 53) + 1, (qint64(1) << 53) + 3, largest, largest - 1, largest - 513}) {
        sizes.push_back(near);
    }
    QRandomGenerator random(20261215);
    for (int i = 0; i < 30000; ++i) {
        const int bits = random.bounded(1, 64);
        sizes.push_back(static_cast<qint64>(random.generate64() >> (64 - bits)));
    }
    return sizes;
}

} // namespace

class TestFormatFileSize : public QObject {
    Q_OBJECT

private slots:
    void formatFileSize_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("text");
        const struct {
            const char* name;
            const char* locale;
            double size;
            const char* text;
        } rows[] = {
            {"zero", "en_US", 0, "0 Bytes"},
            {"one", "en_US", 1, "1 Bytes"},
            {"last byte count", "en_US", 1023, "1023 Bytes"},
            {"first kilobyte", "en_US", 1024, "1 KB"},
            {"last kilobyte count reads 1,024", "en_US", 1048575, "1,024 KB"},
            {"first megabyte", "en_US", 1048576, "1.00 MB"},
            {"last megabyte count reads 1,024.00", "en_US", 1073741823, "1,024.00 MB"},
            {"first gigabyte", "en_US", kGiga, "1.00 GB"},
            {"five gigabytes", "en_US", 5 * kGiga, "5.00 GB"},
            {"one terabyte stays in gigabytes", "en_US", 1024 * kGiga, "1,024.00 GB"},
            {"megabytes with decimals", "en_US", 2500000, "2.38 MB"},
            {"fraction of a byte", "en_US", 0.4, "0 Bytes"},
            {"negative", "en_US", -1, ""},
            {"negative fraction", "en_US", -0.5, ""},
            {"between bytes and kilobytes", "en_US", 1023.5, ""},
            {"between kilobytes and megabytes", "en_US", 1048575.5, ""},
            {"German bytes without grouping", "de_DE", 1023, "1023 Bytes"},
            {"German kilobytes grouped", "de_DE", 1048575, "1.024 KB"},
            {"German megabytes", "de_DE", 1048576, "1,00 MB"},
            {"German grouped megabytes", "de_DE", 1073741823, "1.024,00 MB"},
            {"German terabyte", "de_DE", 1024 * kGiga, "1.024,00 GB"},
            {"German negative", "de_DE", -1, ""},
            // The C locale leaves out group separators unless asked; the patterns ask.
            {"C locale groups too", "C", 1048575, "1,024 KB"},
            {"C locale bytes", "C", 1023, "1023 Bytes"},
        };
        for (const auto& row : rows) {
            QTest::newRow(row.name)
                << QString::fromLatin1(row.locale) << row.size << QString::fromUtf8(row.text);
        }
    }

    void formatFileSize() {
        QFETCH(QString, locale);
        QFETCH(double, size);
        QFETCH(QString, text);
        QCOMPARE(FormatFileSize(size, QLocale(locale)), text);
    }

    void fileSizeTextEqualsFormatFileSize_data() {
        QTest::addColumn<QString>("locale");
        // Group separators of every kind, groups of two (India), a leading group that must hold
        // two digits (Spain, Poland), and digits other than ASCII ones (Egypt, Iran).
        for (const char* locale : {"en_US", "de_DE", "C", "fr_FR", "de_CH", "hi_IN", "es_ES",
                                   "pl_PL", "ar_EG", "fa_IR", "ja_JP"}) {
            QTest::newRow(locale) << QString::fromLatin1(locale);
        }
    }

    void fileSizeTextEqualsFormatFileSize() {
        QFETCH(QString, locale);
        const QLocale qlocale(locale);
        const FileSizeText sizes(qlocale);
        QString text = QStringLiteral("before ");
        for (const qint64 size : SizesToCompare()) {
            text.resize(7);
            sizes.AppendTo(text, size);
            const QString expected = FormatFileSize(static_cast<double>(size), qlocale);
            if (text.mid(7) != expected) {
                QFAIL(qPrintable(QStringLiteral("%1 bytes: \"%2\", not \"%3\"")
                                     .arg(size)
                                     .arg(text.mid(7), expected)));
            }
        }
        text.resize(7);
        sizes.AppendTo(text, -1);
        QCOMPARE(text, QStringLiteral("before "));
    }
};

QTEST_GUILESS_MAIN(TestFormatFileSize)
#include "tst_formatfilesize.moc"
