// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shared/interfacetexts.h"

#include <QtTest>

using namespace quillon;

namespace {

// The made-up catalogue built into this test alone (quillon_xx.ts): a few texts, the rest left
// to English.
const QString kMadeUp = QStringLiteral("xx");

// Runs this test program as a child that prints one text in the language it chose from the
// environment given, the way the program chooses at start-up.
QString TextInAFreshProcess(const QStringList& environment, int id) {
    // Runs this same test binary in child mode, with an edited copy of the test's environment.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test's own locale variables are removed first, so only the given settings steer the
    // child.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        env.remove(QLatin1String(name));
    }
    for (const QString& setting : environment) {
        // Each setting is split at its first equals sign; anything after a later one stays in the
        // value.
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    }
    // The text number travels in the environment; main reads it back with
    // qEnvironmentVariableIntValue.
    env.insert(QStringLiteral("QUILLON_PRINT_TEXT"), QString::number(id));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-printText")});
    // Waits up to 20 seconds; the fallback string matches no expected text, so a hung child fails
    // the comparison.
    if (!child.waitForFinished(20000)) {
        return QStringLiteral("(no answer)");
    }
    // The child writes the text with fputs and no newline, so the output compares exactly.
    return QString::fromUtf8(child.readAllStandardOutput());
}

} // namespace

class TestInterfaceTexts : public QObject {
    Q_OBJECT

private slots:
    // As at start-up: the run's catalogue installed, so lookups go through qtTrId.
    void initTestCase() { InstallTranslations(*QCoreApplication::instance()); }
    // Tests switch the language; a return to English after each keeps the next one's starting
    // state the same.
    void cleanup() { SetInterfaceLanguage(Language::English); }

    void everyNumberInBothLanguages() {
        for (int id = kFirstTextId; id <= kLastTextId; ++id) {
            QVERIFY2(!LoadResString(id, Language::German).isEmpty(),
                     qPrintable(QString::number(id)));
            QVERIFY2(!LoadResString(id, Language::English).isEmpty(),
                     qPrintable(QString::number(id)));
        }
        // 100 and 140 lie just outside the rows 101 to 139 listed in exactTexts and give empty
        // strings, by explicit language and, after the switch, through the current one.
        QVERIFY(LoadResString(100, Language::German).isEmpty());
        QVERIFY(LoadResString(140, Language::English).isEmpty());
        SetInterfaceLanguage(Language::German);
        QVERIFY(LoadResString(100).isEmpty());
        QVERIFY(LoadResString(140).isEmpty());
    }

    // Every text exactly, blanks at the ends included: what the listing, the header and the
    // captions rely on, whatever catalogue format holds them.
    void exactTexts_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        // Rows are named by their number; char16_t literals keep umlauts and ß exact.
        const auto Row = [](int id, const char16_t* german, const char16_t* english) {
            QTest::addRow("%d", id)
                << id << QString::fromUtf16(german) << QString::fromUtf16(english);
        };
        // clang-format off
        Row(101, u"Verzeichnis:", u"Directory:");
        Row(102, u"Bearbeite:", u"Processing:");
        // The German text ends in a blank and the English one does not;
        // onlyTheThreeMarkedTextsEndInABlank pins these differences.
        Row(103, u"[ Länge: ", u"[ Length:");
        Row(104, u"[ Erstellt:", u"[ Created:");
        Row(105, u"[ Letzter Zugriff:", u"[ Last accessed:");
        Row(106, u"[ Zuletzt Geschrieben:", u"[ Last modified:");
        Row(107, u"Ausdruck vom ", u"Printed on");
        Row(108, u"Textdateien", u"Textfiles");
        Row(109, u"Fehler beim Speichern der Datei aufgetreten:", u"Error occured while saving:");
        Row(110, u"Speichern von", u"Saving of");
        Row(111, u"fehlgeschlagen!", u"failed!");
        Row(112, u"[ Einträge:", u"[ Entries:");
        Row(113, u"Kein Datenträger in Laufwerk", u"No media in selected drive");
        Row(114, u"Fehler:", u"Error:");
        Row(115, u"Fehler: Kein Drucker installiert!", u"Error: No printer installed!");
        Row(116, u"Laufwerk / Verzeichnis:", u"Drive / Directory:");
        Row(117, u"Kopierter Text:", u"Copied text:");
        Row(118, u"Verzeichnisstruktur kopieren", u"Copy file structure");
        Row(119, u"Dateifilter", u"Filefilter");
        Row(120, u"Aktualisieren", u"Refresh");
        Row(121, u"Text löschen", u"Clear text");
        Row(122, u"Inhalt zum Clipboard", u"Content to clipboard");
        Row(123, u"Text in Datei speichern", u"Save text to file");
        Row(124, u"Drucken", u"Print");
        Row(125, u"Über ...", u"About ...");
        Row(126, u"Programm beenden", u"Exit program");
        Row(127, u"Optionen", u"Options");
        Row(128, u"Systemdateien", u"Systemfiles");
        Row(129, u"Versteckte Dateien", u"Hidden files");
        Row(130, u"Verzeichnisse kennzeichnen", u"Label directories");
        Row(131, u"Aktuellen Pfad ausgeben", u"Display current path ");
        Row(132, u"Dateigröße ausgeben", u"Display file size");
        Row(133, u"Datei erstellt (Datum)", u"File created (date)");
        Row(134, u"Letzter Zugriff (Datum)", u"Last accessed (date)");
        Row(135, u"Zuletzt geschrieben (Datum)", u"Last modified (date)");
        Row(136, u"Auf eigene Gefahr. Es gelten die allgemeinen Lizenzbedingungen des Herstellers für freie Software.", u"You use this program at your own risk. The maker's general licence conditions for free software apply.");
        Row(137, u"Dieses Feature benötigt einen MS IE 4.x oder neuer!", u"This feature is only available with MS IE 4.0x or higher!");
        Row(138, u"Fehler", u"Error");
        Row(139, u"Nur Dateinamen (ohne Verzeichnis)", u"Only filename (without folder)");
        // clang-format on
    }

    void exactTexts() {
        QFETCH(int, id);
        QFETCH(QString, german);
        QFETCH(QString, english);
        // With an explicit language the lookup does not depend on the current one.
        QCOMPARE(LoadResString(id, Language::German), german);
        QCOMPARE(LoadResString(id, Language::English), english);
        // The run's language reaches the same texts through the installed catalogue.
        SetInterfaceLanguage(Language::German);
        QCOMPARE(LoadResString(id), german);
        SetInterfaceLanguage(Language::English);
        QCOMPARE(LoadResString(id), english);
    }

    void onlyTheThreeMarkedTextsEndInABlank() {
        QStringList endsInBlank;
        for (int id = kFirstTextId; id <= kLastTextId; ++id) {
            if (LoadResString(id, Language::German).endsWith(' ')) {
                // Entries are collected by number, German before English within one, which fixes
                // the order compared below.
                endsInBlank << QStringLiteral("de%1").arg(id);
            }
            if (LoadResString(id, Language::English).endsWith(' ')) {
                endsInBlank << QStringLiteral("en%1").arg(id);
            }
        }
        // German 103 and 107 and English 131; a trailing blank anywhere else fails this.
        QCOMPARE(endsInBlank, QStringList({"de103", "de107", "en131"}));
    }

    void disclaimerSaysRiskAndLicence() {
        QVERIFY(LoadResString(136, Language::German).contains(QStringLiteral("eigene Gefahr")));
        QVERIFY(LoadResString(136, Language::English).contains(QStringLiteral("own risk")));
    }

    void chooseLanguage_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QString>("chosen");
        const QStringList ours{"de", "en"};
        // Tags are matched by their language part: region, script, encoding and modifier are
        // ignored, _ and - both separate, and case does not matter.
        QTest::newRow("de-DE") << QStringList{"de-DE", "de"} << ours << "de";
        QTest::newRow("de-AT first") << QStringList{"de-AT", "en-US"} << ours << "de";
        QTest::newRow("de_CH, as LANGUAGE writes it") << QStringList{"de_CH"} << ours << "de";
        QTest::newRow("with script") << QStringList{"de-Latn-DE"} << ours << "de";
        QTest::newRow("with encoding and modifier")
            << QStringList{"de_DE.UTF-8@euro"} << ours << "de";
        QTest::newRow("upper case") << QStringList{"DE-DE"} << ours << "de";
        QTest::newRow("en-US") << QStringList{"en-US", "en"} << ours << "en";
        // The first preference that has a catalogue wins.
        QTest::newRow("English first, German second")
            << QStringList{"en-GB", "de-DE"} << ours << "en";
        // Unavailable preferences are skipped; when none matches, en is chosen.
        QTest::newRow("French, then German") << QStringList{"fr-FR", "fr", "de"} << ours << "de";
        QTest::newRow("French alone") << QStringList{"fr-FR"} << ours << "en";
        // dsb begins with the letters of de but is another language; matching is by the whole
        // language subtag.
        QTest::newRow("dsb is not German") << QStringList{"dsb-DE"} << ours << "en";
        // C and an empty list both give en.
        QTest::newRow("C") << QStringList{"C"} << ours << "en";
        QTest::newRow("none") << QStringList{} << ours << "en";
        QTest::newRow("a third catalogue")
            << QStringList{"pt-BR", "de"} << QStringList{"de", "en", "pt"} << "pt";
        // A catalogue for the exact language and territory is chosen over the bare language: pt-BR
        // selects pt_BR although pt is listed first.
        QTest::newRow("the territory's own catalogue first")
            << QStringList{"pt-BR"} << QStringList{"pt", "pt_BR"} << "pt_BR";
    }

    void chooseLanguage() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QStringList, available);
        QFETCH(QString, chosen);
        QCOMPARE(ChooseLanguage(uiLanguages, available), chosen);
    }

    // The environment's list as the program reads it at start-up, in gettext's order:
    // LANGUAGE's list, else the first of LC_ALL, LC_MESSAGES and LANG.
    void languageFromTheEnvironment_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("caption");
        const QString german = QStringLiteral("Laufwerk / Verzeichnis:");
        const QString english = QStringLiteral("Drive / Directory:");
        QTest::newRow("LANGUAGE=de") << QStringList{"LANGUAGE=de_DE:en"} << german;
        QTest::newRow("LC_ALL=de") << QStringList{"LC_ALL=de_DE.UTF-8"} << german;
        QTest::newRow("LC_MESSAGES=de") << QStringList{"LC_MESSAGES=de_AT.UTF-8"} << german;
        QTest::newRow("LANG=en") << QStringList{"LANG=en_US.UTF-8"} << english;
        QTest::newRow("LANG=fr") << QStringList{"LANG=fr_FR.UTF-8"} << english;
        // fr has no catalogue, so LANGUAGE's next entry de is used before LANG is consulted.
        QTest::newRow("LANGUAGE=fr:de, LANG=fr")
            << QStringList{"LANGUAGE=fr:de", "LANG=fr_FR.UTF-8"} << german;
        // en comes before de in the list, so English wins although German follows.
        QTest::newRow("LANGUAGE=fr_CA:en:de") << QStringList{"LANGUAGE=fr_CA:en:de"} << english;
        QTest::newRow("LANGUAGE before LANG")
            << QStringList{"LANGUAGE=en", "LANG=de_DE.UTF-8"} << english;
        // LC_ALL outranks LANG.
        QTest::newRow("LC_ALL before LANG")
            << QStringList{"LC_ALL=de_DE.UTF-8", "LANG=en_US.UTF-8"} << german;
        QTest::newRow("nothing set") << QStringList{} << english;
    }

    void languageFromTheEnvironment() {
        QFETCH(QStringList, environment);
        QFETCH(QString, caption);
        // 116 is the drive and directory caption that every row expects in one of its two forms.
        QCOMPARE(TextInAFreshProcess(environment, 116), caption);
    }

    // A language is one catalogue more: this test carries a made-up one, which the program
    // finds, chooses from the environment and reads by number like its own two.
    void aThirdCatalogueIsReadByNumber() {
        // The program's two catalogues come first, the made-up one after them.
        QCOMPARE(CatalogueLanguages(), (QStringList{"de", "en", kMadeUp}));
        // Setting a language that has a catalogue succeeds and makes it current.
        QVERIFY(SetInterfaceLanguage(kMadeUp));
        QCOMPARE(InterfaceLanguage(), kMadeUp);
        // Reinstalling after the switch puts the xx catalogue in place for qtTrId lookups.
        InstallTranslations(*QCoreApplication::instance());
        QCOMPARE(LoadResString(TextId::PathHeader), QStringLiteral("Xirectory:"));
        QCOMPARE(LoadResString(131), QStringLiteral("Xisplay current path "));
        // The catalogue keys texts by their number written in decimal.
        QCOMPARE(qtTrId("116"), QStringLiteral("Xrive / Xirectory:"));
        // What the catalogue lacks comes in English.
        QCOMPARE(LoadResString(TextId::Error), QStringLiteral("Error:"));
        // An unknown key gives a null string, not the key.
        QCOMPARE(LoadText("no.such.message"), QString());
        // The two of the program are still to be had by name.
        QCOMPARE(LoadResString(101, Language::German), QStringLiteral("Verzeichnis:"));
        // In the child, fr has no catalogue and xx is next in LANGUAGE, so xx wins over de.
        QCOMPARE(TextInAFreshProcess({"LANGUAGE=fr:xx:de"}, 101), QStringLiteral("Xirectory:"));
    }

    void anUnknownLanguageIsRefused() {
        SetInterfaceLanguage(Language::German);
        // fr has no catalogue: SetInterfaceLanguage returns false and leaves German current.
        QVERIFY(!SetInterfaceLanguage(QStringLiteral("fr")));
        QCOMPARE(InterfaceLanguage(), QStringLiteral("de"));
        QCOMPARE(LoadResString(138), QStringLiteral("Fehler"));
    }

    // Before the application object exists (the command line is read first), texts are read
    // from the catalogue itself.
    void textsWithoutAnApplication() {
        // QUILLON_NO_APP makes the child print before any QCoreApplication exists.
        QCOMPARE(TextInAFreshProcess({"LANGUAGE=de", "QUILLON_NO_APP=1"}, 138),
                 QStringLiteral("Fehler"));
    }

    // Standard dialogs and message-box buttons speak the interface language too.
    void qtTranslationsFollowTheLanguage() {
        SetInterfaceLanguage(Language::English);
        // Installed once here; the German switch below changes Qt's own texts and qtTrId without
        // another install.
        InstallTranslations(*QCoreApplication::instance());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        SetInterfaceLanguage(Language::German);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Abbrechen"));
        QCOMPARE(qtTrId("138"), QStringLiteral("Fehler"));
    }
};

int main(int argc, char* argv[]) {
    // Child mode: print one text in the language chosen from the environment.
    if (argc == 2 && qstrcmp(argv[1], "-printText") == 0) {
        // An unset or non-numeric variable yields 0.
        const int id = qEnvironmentVariableIntValue("QUILLON_PRINT_TEXT");
        if (qEnvironmentVariableIsSet("QUILLON_NO_APP")) {
            std::fputs(LoadResString(id).toUtf8().constData(), stdout);
            return 0;
        }
        // With an application, translations are installed before the lookup, as at start-up.
        QCoreApplication app(argc, argv);
        InstallTranslations(app);
        std::fputs(LoadResString(id).toUtf8().constData(), stdout);
        return 0;
    }
    // Any other command line runs the tests in this process.
    QCoreApplication app(argc, argv);
    TestInterfaceTexts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_interfacetexts.moc"
