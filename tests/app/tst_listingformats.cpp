// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The machine formats of the listing without a window, read back by Python's own csv and json
// readers: every hostile name, size and time stamp exact.

#include "support/runprogram.h"
#include "support/tree.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

using quillon::testing::Tree;

namespace {

using quillon::testing::Outcome;

Outcome Run(const QString& program, const QStringList& arguments, const QString& zone = {}) {
    if (zone.isEmpty()) {
        return quillon::testing::RunProgram(program, arguments, {}, 120000);
    }
    return quillon::testing::RunProgram(program, arguments, {{QStringLiteral("TZ"), zone}}, 120000);
}

const QString kRoundTrip = QStringLiteral(QUILLON_ROUNDTRIP);

} // namespace

class TestListingFormats : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_tree.IsValid());
        const Outcome made = Run(QStringLiteral("python3"), {kRoundTrip, "make", m_tree.Path()});
        QVERIFY2(made.exitCode == 0, made.err.constData());
    }

    void pythonReadsEveryEntryBack_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("zone");
        for (const char* format : {"tsv", "csv", "json"}) {
            // A zone with daylight saving time, one without any offset, one half an hour off.
            for (const char* zone : {"Europe/Berlin", "UTC", "America/St_Johns"}) {
                QTest::addRow("%s %s", format, zone) << format << zone;
            }
        }
    }
    void pythonReadsEveryEntryBack() {
        QFETCH(QString, format);
        QFETCH(QString, zone);
        // Outside the tree, so that it is not listed, and in a folder of this run's own, so that
        // another run of the test (another build's, at the same time) cannot write over it.
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        const QString file = outside.filePath(QStringLiteral("listing.") + format);
        const Outcome listed =
            Run(QLatin1String(QUILLON_BINARY),
                {"--listing", "--format", format, "--output", file, m_tree.Path()}, zone);
        QVERIFY2(listed.exitCode == 0, listed.err.constData());
        const Outcome checked = Run(QStringLiteral("python3"),
                                    {kRoundTrip, "check", format, file, m_tree.Path()}, zone);
        QVERIFY2(checked.exitCode == 0, (checked.out + checked.err).constData());
    }

    // The attribute options leave entries out as in the text (a hidden plain file with the
    // hidden files off, a hidden FIFO with the system files off); the field options choose
    // nothing, since every record has every field.
    void optionsOfTheText_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("leftOut");
        for (const char* format : {"tsv", "csv", "json"}) {
            QTest::addRow("%s fields", format)
                << format
                << QStringList{"--size", "--files-only", "--mark-dirs", "--path-header",
                               "--created"}
                << QByteArray();
            QTest::addRow("%s no hidden", format)
                << format << QStringList{"--no-hidden"} << QByteArray("/.hidden");
            QTest::addRow("%s no system", format)
                << format << QStringList{"--no-system"} << QByteArray("/.hidden fifo");
        }
    }
    void optionsOfTheText() {
        QFETCH(QString, format);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, leftOut);
        const QStringList plain{"--listing", "--format", format, m_tree.Path()};
        const Outcome all = Run(QLatin1String(QUILLON_BINARY), plain);
        const Outcome chosen = Run(QLatin1String(QUILLON_BINARY), plain + options);
        QCOMPARE(all.exitCode, 0);
        QCOMPARE(chosen.exitCode, 0);
        if (leftOut.isEmpty()) {
            QCOMPARE(chosen.out, all.out);
            return;
        }
        const char end = format == "json" ? '"' : format == "csv" ? ',' : '\t';
        const QByteArray row = m_tree.Path().toUtf8() + leftOut + end;
        QVERIFY(all.out.contains(row));
        QVERIFY(!chosen.out.contains(row));
        // That one record, and no other, is gone.
        QCOMPARE(chosen.out.count('\n') + 1, all.out.count('\n'));
    }

    // The CSV opened as a spreadsheet, as LibreOffice Calc opens it (comma, UTF-8): no name,
    // however much it looks like one, becomes a formula. Python's reader above recovers each
    // name exactly by dropping the one ' a field that begins with one was given.
    void spreadsheetFindsNoFormula() {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        QVERIFY2(!soffice.isEmpty(), "LibreOffice Calc (libreoffice-calc-nogui) is missing");
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString csv = work.filePath(QStringLiteral("listing.csv"));
        const Outcome listed = Run(QLatin1String(QUILLON_BINARY), {"--listing", "--format", "csv",
                                                                   "--output", csv, m_tree.Path()});
        QVERIFY2(listed.exitCode == 0, listed.err.constData());
        // A profile of its own, so that no other LibreOffice of the user's is asked or changed.
        const Outcome converted = quillon::testing::RunProgram(
            soffice,
            {"-env:UserInstallation=file://" + work.filePath(QStringLiteral("profile")),
             "--headless", "--infilter=CSV:44,34,76,1", "--convert-to", "fods", "--outdir",
             work.path(), csv},
            {}, 120000);
        QVERIFY2(converted.exitCode == 0, converted.err.constData());
        QFile sheet(work.filePath(QStringLiteral("listing.fods")));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        const QByteArray xml = sheet.readAll();
        // The rows are there, with the names as text.
        QVERIFY(xml.contains("<text:p>plain.txt</text:p>"));
        QVERIFY(xml.contains("<text:p>&apos;=1+1</text:p>"));
        QCOMPARE(xml.count("table:formula"), 0);
    }

    // A file from before its zone's standard time, when the local offset had seconds, and a
    // recent one, under zones with whole, half-hour and such offsets: every stamp names the
    // file's instant as Python, sqlite and GNU date read it.
    void timesEveryReaderTakes_data() {
        QTest::addColumn<QString>("zone");
        for (const char* zone : {"UTC", "Europe/Berlin", "Europe/Amsterdam", "America/St_Johns"}) {
            QTest::newRow(zone) << zone;
        }
    }
    void timesEveryReaderTakes() {
        QFETCH(QString, zone);
        Tree dated;
        QVERIFY(dated.File("1901") && dated.File("recent"));
        // 1901-12-20 12:00:00.25 UTC (within what a file system of 32-bit times keeps), and
        // 2024-06-10 06:13:19.123456789 UTC.
        const std::pair<const char*, timespec> stamps[] = {{"1901", {-2146910400, 250000000}},
                                                           {"recent", {1717999999, 123456789}}};
        for (const auto& [name, stamp] : stamps) {
            const timespec times[2] = {stamp, stamp};
            QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(dated / name).constData(), times, 0), 0);
        }
        const QString file = dated / "listing.json";
        const Outcome listed = Run(
            QLatin1String(QUILLON_BINARY),
            {"--listing", "--format", "json", "--output", file, "--no-hidden", dated.Path()}, zone);
        QVERIFY2(listed.exitCode == 0, listed.err.constData());
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray records = written.readAll();
        // Before standard time the offset had seconds: such a moment is written in UTC.
        const bool seconds = zone == "Europe/Amsterdam" || zone == "America/St_Johns";
        QCOMPARE(records.contains("\"modified\":\"1901-12-20T12:00:00.250Z\""), seconds);
        const Outcome checked =
            Run(QStringLiteral("python3"), {kRoundTrip, "times", file, dated.Path()}, zone);
        QVERIFY2(checked.exitCode == 0, (checked.out + checked.err).constData());
    }

    // Names that are no UTF-8 are more than the temporary directory's own clean-up can remove.
    void cleanupTestCase() { Run(QStringLiteral("rm"), {"-rf", "--", m_tree.Path()}); }

    void wrongFormatIsAUsageError() {
        const Outcome wrong =
            Run(QLatin1String(QUILLON_BINARY), {"--listing", "--format", "xml", m_tree.Path()});
        QCOMPARE(wrong.exitCode, 2);
        QVERIFY(wrong.out.isEmpty());
        QVERIFY(wrong.err.contains("--format takes text, tsv, csv, json or html"));
    }

private:
    Tree m_tree;
};

QTEST_GUILESS_MAIN(TestListingFormats)
#include "tst_listingformats.moc"
