// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shared/interfacetexts.h"
#include "structurecopy/statusspeech.h"

#include <QtTest>

using namespace quillon;

class TestStatusSpeech : public QObject {
    Q_OBJECT

private slots:
    // The outcome in the interface language (the notification itself, paced and said once, is
    // read back through AT-SPI in tests/a11y): entries listed, or stopped after how many (by
    // ESC or by a directory that could not be read), one entry said as one, numbers grouped as
    // the language groups them.
    void outcomeText_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("said");
        QTest::newRow("de complete")
            << true << 20000 << false << false << QString::fromUtf8("20.000 Einträge aufgelistet");
        QTest::newRow("de one") << true << 1 << false << false
                                << QString::fromUtf8("1 Eintrag aufgelistet");
        QTest::newRow("de stopped") << true << 12707 << true << false
                                    << QString::fromUtf8("abgebrochen nach 12.707 Einträgen");
        QTest::newRow("de none") << true << 0 << false << false
                                 << QString::fromUtf8("0 Einträge aufgelistet");
        QTest::newRow("en complete")
            << false << 20000 << false << false << QString("20,000 entries listed");
        QTest::newRow("en stopped one")
            << false << 1 << true << false << QString("stopped after 1 entry");
        QTest::newRow("en failed")
            << false << 3 << false << true << QString("stopped after 3 entries");
    }

    void outcomeText() {
        QFETCH(bool, german);
        QFETCH(int, listed);
        QFETCH(bool, stopped);
        QFETCH(bool, failed);
        QFETCH(QString, said);
        SetInterfaceLanguage(german ? Language::German : Language::English);
        ListingOutcome outcome;
        outcome.listed = static_cast<std::size_t>(listed);
        outcome.stopped = stopped;
        if (failed) {
            outcome.failure = platform::Failure{76, QStringLiteral("gone")};
        }
        QCOMPARE(RunOutcomeText(outcome), said);
    }
};

QTEST_MAIN(TestStatusSpeech)
#include "tst_statusspeech.moc"
