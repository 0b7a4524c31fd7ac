#include "listing/datetimetext.h"
#include "listing/modformatfilesize.h"

#include <QtTest>

#include <ctime>
#include <limits>

using namespace quillon;

namespace {

constexpr double kGiga = 1073741824.0;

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

    // The date-and-time text is written without QLocale per stamp; it must read exactly as
    // QLocale writes the same pattern.
    void dateTimeTextReadsAsQLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("stamp");
        const QDateTime stamps[] = {
            QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)),
            QDateTime(QDate(2026, 12, 15), QTime(23, 59, 59)),
            QDateTime(QDate(1999, 7, 1), QTime(0, 30, 0)),   // midnight hour under AM/PM
            QDateTime(QDate(2010, 10, 10), QTime(12, 0, 1)), // noon hour under AM/PM
        };
        for (const char* locale : {"de_DE", "en_US", "C", "fi_FI", "ar_EG", "ja_JP", "ko_KR"}) {
            for (const QDateTime& stamp : stamps) {
                QTest::addRow("%s %s", locale, qPrintable(stamp.toString(Qt::ISODate)))
                    << QString::fromLatin1(locale) << stamp;
            }
        }
    }

    void dateTimeTextReadsAsQLocale() {
        QFETCH(QString, locale);
        QFETCH(QDateTime, stamp);
        const QLocale qlocale(locale);
        const QString pattern = DateTimeText::PatternFor(qlocale);
        QCOMPARE(DateTimeText(qlocale).Text(stamp.toMSecsSinceEpoch()),
                 qlocale.toString(stamp, pattern));
    }

    void patternHasFourDigitYearAndSeconds_data() {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"de_DE", "en_US", "en_GB", "C", "fi_FI", "fr_FR", "ja_JP"}) {
            QTest::newRow(locale) << QString::fromLatin1(locale);
        }
    }

    void patternHasFourDigitYearAndSeconds() {
        QFETCH(QString, locale);
        QLocale qlocale(locale);
        const QString pattern = DateTimeText::PatternFor(qlocale);
        const QString text =
            qlocale.toString(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), pattern);
        qlocale.setNumberOptions(QLocale::OmitGroupSeparator);
        QVERIFY2(text.contains(qlocale.toString(2001)), qPrintable(text));
        QVERIFY2(text.contains(qlocale.toString(6).rightJustified(2, qlocale.zeroDigit().at(0))),
                 qPrintable(text));
    }

    // Only dates of the years 1 to 9999 in local time are written, each as QLocale writes it;
    // for any other stamp the field stays empty instead of showing a wrong date.
    void dateTimeTextAtTheEdges_data() {
        QTest::addColumn<QByteArray>("zone"); // POSIX TZ: "XXX-14" is 14 hours ahead of UTC
        QTest::addColumn<int>("offsetHours");
        QTest::addColumn<qint64>("stamp");
        QTest::addColumn<bool>("shown");
        constexpr qint64 kLast = 253402300799999;  // 9999-12-31T23:59:59.999Z
        constexpr qint64 kFirst = -62135596800000; // 0001-01-01T00:00:00Z
        constexpr qint64 kMax = std::numeric_limits<qint64>::max();
        constexpr qint64 kMin = std::numeric_limits<qint64>::min();
        QTest::newRow("UTC, last of 9999") << QByteArray("UTC0") << 0 << kLast << true;
        QTest::newRow("UTC, first of year 1") << QByteArray("UTC0") << 0 << kFirst << true;
        QTest::newRow("UTC, year 10000") << QByteArray("UTC0") << 0 << kLast + 1 << false;
        QTest::newRow("UTC, year 0") << QByteArray("UTC0") << 0 << kFirst - 1 << false;
        QTest::newRow("ahead, last of 9999 is 10000 here")
            << QByteArray("XXX-14") << 14 << kLast << false;
        QTest::newRow("ahead, first of year 1") << QByteArray("XXX-14") << 14 << kFirst << true;
        QTest::newRow("behind, first of year 1 is year 0 here")
            << QByteArray("YYY+12") << -12 << kFirst << false;
        QTest::newRow("behind, last of 9999") << QByteArray("YYY+12") << -12 << kLast << true;
        QTest::newRow("largest stamp") << QByteArray("UTC0") << 0 << kMax << false;
        QTest::newRow("smallest stamp") << QByteArray("UTC0") << 0 << kMin << false;
        QTest::newRow("smallest stamp, behind") << QByteArray("YYY+12") << -12 << kMin << false;
    }

    void dateTimeTextAtTheEdges() {
        QFETCH(QByteArray, zone);
        QFETCH(int, offsetHours);
        QFETCH(qint64, stamp);
        QFETCH(bool, shown);
        const QByteArray savedZone = qgetenv("TZ");
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", zone);
        tzset();
        const auto restore = qScopeGuard([&] {
            if (hadZone) {
                qputenv("TZ", savedZone);
            } else {
                qunsetenv("TZ");
            }
            tzset();
        });
        for (const char* name : {"de_DE", "en_US", "C"}) {
            const QLocale locale(QString::fromLatin1(name));
            const QString text = DateTimeText(locale).Text(stamp);
            if (!shown) {
                QVERIFY2(text.isEmpty(), qPrintable(text));
                continue;
            }
            const QDateTime local =
                QDateTime::fromMSecsSinceEpoch(stamp, Qt::OffsetFromUTC, offsetHours * 3600);
            QCOMPARE(text, locale.toString(local, DateTimeText::PatternFor(locale)));
        }
    }

    void germanText() {
        QCOMPARE(DateTimeText::PatternFor(QLocale(QLocale::German, QLocale::Germany)),
                 QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
};

QTEST_GUILESS_MAIN(TestFormatFileSize)
#include "tst_formatfilesize.moc"
