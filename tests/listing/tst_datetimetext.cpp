// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/datetimetext_p.h"
#include "listing/shorttext_p.h"

#include <QtTest>

#include <ctime>
#include <limits>
#include <vector>

using namespace quillon;

namespace {

// Sets TZ for one test and puts the old value back.
class ZoneGuard {
public:
    explicit ZoneGuard(const QByteArray& zone)
        : m_saved(qgetenv("TZ")), m_hadZone(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneGuard() {
        if (m_hadZone) {
            qputenv("TZ", m_saved);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    QByteArray m_saved;
    bool m_hadZone;
};

} // namespace

class TestDateTimeText : public QObject {
    Q_OBJECT

private slots:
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
        const ZoneGuard guard(zone);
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

    // The dates of a listing keep the local day they last met; the text must be the one
    // DateTimeText writes, also on a day whose offset changes, on a day a zone skipped, and for
    // a stamp whose local year is out of range.
    void dayCachedDatesEqualDateTimeText_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<qint64>("around"); // seconds since the epoch
        QTest::newRow("Berlin, clocks go forward") << QByteArray("Europe/Berlin") << 1616893200LL;
        QTest::newRow("Berlin, clocks go back") << QByteArray("Europe/Berlin") << 1635642000LL;
        QTest::newRow("New York, clocks go forward")
            << QByteArray("America/New_York") << 1615705200LL;
        QTest::newRow("Lord Howe, half an hour back")
            << QByteArray("Australia/Lord_Howe") << 1617462000LL;
        QTest::newRow("Apia skips a day") << QByteArray("Pacific/Apia") << 1325239200LL;
        QTest::newRow("Kathmandu, no change") << QByteArray("Asia/Kathmandu") << 1600000000LL;
        QTest::newRow("UTC, before the epoch") << QByteArray("UTC0") << -86400LL * 365;
        QTest::newRow("UTC, end of year 9999") << QByteArray("UTC0") << 253402300799LL;
        QTest::newRow("UTC, start of year 1") << QByteArray("UTC0") << -62135596800LL;
        QTest::newRow("ahead, end of year 9999") << QByteArray("XXX-14") << 253402300799LL;
        QTest::newRow("behind, start of year 1") << QByteArray("YYY+12") << -62135596800LL;
    }

    void dayCachedDatesEqualDateTimeText() {
        QFETCH(QByteArray, zone);
        QFETCH(qint64, around);
        const ZoneGuard guard(zone);
        // Two days either side in steps that are no divisor of a day, forward and back, then
        // to and fro between far-apart stamps, so each day is met, kept, left and met again.
        std::vector<qint64> stamps;
        const qint64 from = (around - 2 * 86400) * 1000;
        const qint64 to = (around + 2 * 86400) * 1000;
        for (qint64 stamp = from; stamp <= to; stamp += 433567) {
            stamps.push_back(stamp);
        }
        for (qint64 stamp = to; stamp >= from; stamp -= 1000037) {
            stamps.push_back(stamp);
        }
        for (qint64 step = 0; step < 200; ++step) {
            stamps.push_back(around * 1000 + (step % 2 ? 1 : -1) * step * 3600 * 1000 - 1);
        }
        stamps.push_back(std::numeric_limits<qint64>::max());
        stamps.push_back(around * 1000);
        stamps.push_back(std::numeric_limits<qint64>::min());
        stamps.push_back(around * 1000 + 999);
        // The same second again and again, then the seconds just before and after it, as the
        // files of one directory bring them.
        for (const qint64 milliseconds : {1, 998, 0, -1, -1000, -1001, 1000, 999, 999}) {
            stamps.push_back(around * 1000 + milliseconds);
        }
        for (const char* name : {"de_DE", "en_US"}) {
            const QLocale locale(QString::fromLatin1(name));
            const DateTimeText dates(locale);
            DayCachedDateTimeText cached(dates);
            for (const qint64 stamp : stamps) {
                QString text;
                cached.AppendTo(text, stamp);
                if (text != dates.Text(stamp)) {
                    QFAIL(qPrintable(QStringLiteral("%1 at %2 ms: \"%3\", not \"%4\"")
                                         .arg(QLatin1String(name))
                                         .arg(stamp)
                                         .arg(text, dates.Text(stamp))));
                }
            }
        }
    }

    // A stamp is put together on the stack; past its room it must go on without losing or
    // reordering a unit.
    void shortTextKeepsEveryPiece_data() {
        QTest::addColumn<QStringList>("pieces");
        const QString long95(95, QLatin1Char('x'));
        QTest::newRow("short") << QStringList{QStringLiteral("15"), QStringLiteral("."),
                                              QStringLiteral("12")};
        QTest::newRow("fills the room") << QStringList{long95, QStringLiteral("y")};
        QTest::newRow("one unit past the room")
            << QStringList{long95, QStringLiteral("y"), QStringLiteral("z")};
        QTest::newRow("a piece across the room")
            << QStringList{long95, QStringLiteral("abc"), QStringLiteral("d")};
        QTest::newRow("larger than the room first")
            << QStringList{QString(300, QLatin1Char('m')), QStringLiteral("!")};
        QTest::newRow("surrogate pair across the room")
            << QStringList{long95, QStringLiteral("\U0001D11E"), QStringLiteral("e")};
    }

    void shortTextKeepsEveryPiece() {
        QFETCH(QStringList, pieces);
        ShortText text;
        QString expected = QStringLiteral("before:");
        for (const QString& piece : pieces) {
            if (piece.size() == 1) {
                text.Add(piece.at(0).unicode());
            } else {
                text.Add(QStringView(piece));
            }
            expected += piece;
        }
        QString out = QStringLiteral("before:");
        text.AppendTo(out);
        QCOMPARE(out, expected);
    }

    void germanText() {
        QCOMPARE(DateTimeText::PatternFor(QLocale(QLocale::German, QLocale::Germany)),
                 QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
};

QTEST_GUILESS_MAIN(TestDateTimeText)
#include "tst_datetimetext.moc"
