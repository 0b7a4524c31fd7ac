#include "shared/interfacetexts.h"

#include <QtTest>

using namespace quillon;

class TestInterfaceTexts : public QObject {
    Q_OBJECT

private slots:
    void everyNumberInBothLanguages() {
        for (int id = kFirstTextId; id <= kLastTextId; ++id) {
            QVERIFY2(!LoadResString(id, Language::German).isEmpty(),
                     qPrintable(QString::number(id)));
            QVERIFY2(!LoadResString(id, Language::English).isEmpty(),
                     qPrintable(QString::number(id)));
        }
        QVERIFY(LoadResString(100, Language::German).isEmpty());
        QVERIFY(LoadResString(140, Language::English).isEmpty());
    }

    void exactTexts_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        // The blanks at the ends are what the listing, the header and the captions rely on.
        QTest::newRow("101") << 101 << "Verzeichnis:"
                             << "Directory:";
        QTest::newRow("103 blank in German")
            << 103 << QString::fromUtf8("[ Länge: ") << "[ Length:";
        QTest::newRow("107 blank in German") << 107 << "Ausdruck vom "
                                             << "Printed on";
        QTest::newRow("109") << 109 << "Fehler beim Speichern der Datei aufgetreten:"
                             << "Error occured while saving:";
        QTest::newRow("112") << 112 << QString::fromUtf8("[ Einträge:") << "[ Entries:";
        QTest::newRow("113") << 113 << QString::fromUtf8("Kein Datenträger in Laufwerk")
                             << "No media in selected drive";
        QTest::newRow("125") << 125 << QString::fromUtf8("Über ...") << "About ...";
        QTest::newRow("131 blank in English") << 131 << "Aktuellen Pfad ausgeben"
                                              << "Display current path ";
        QTest::newRow("132") << 132 << QString::fromUtf8("Dateigröße ausgeben")
                             << "Display file size";
        QTest::newRow("137") << 137
                             << QString::fromUtf8(
                                    "Dieses Feature benötigt einen MS IE 4.x oder neuer!")
                             << "This feature is only available with MS IE 4.0x or higher!";
        QTest::newRow("139") << 139 << "Nur Dateinamen (ohne Verzeichnis)"
                             << "Only filename (without folder)";
    }

    void exactTexts() {
        QFETCH(int, id);
        QFETCH(QString, german);
        QFETCH(QString, english);
        QCOMPARE(LoadResString(id, Language::German), german);
        QCOMPARE(LoadResString(id, Language::English), english);
    }

    void onlyTheThreeMarkedTextsEndInABlank() {
        QStringList endsInBlank;
        for (int id = kFirstTextId; id <= kLastTextId; ++id) {
            if (LoadResString(id, Language::German).endsWith(' ')) {
                endsInBlank << QStringLiteral("de%1").arg(id);
            }
            if (LoadResString(id, Language::English).endsWith(' ')) {
                endsInBlank << QStringLiteral("en%1").arg(id);
            }
        }
        QCOMPARE(endsInBlank, QStringList({"de103", "de107", "en131"}));
    }

    void disclaimerSaysRiskAndLicence() {
        QVERIFY(LoadResString(136, Language::German).contains(QStringLiteral("eigene Gefahr")));
        QVERIFY(LoadResString(136, Language::English).contains(QStringLiteral("own risk")));
    }

    void languageChoice_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<bool>("german");
        QTest::newRow("de-DE") << QStringList{"de-DE", "de"} << true;
        QTest::newRow("de") << QStringList{"de"} << true;
        QTest::newRow("de-AT first") << QStringList{"de-AT", "en-US"} << true;
        QTest::newRow("de_CH") << QStringList{"de_CH"} << true;
        QTest::newRow("en-US") << QStringList{"en-US", "en"} << false;
        QTest::newRow("English first, German second") << QStringList{"en-GB", "de-DE"} << false;
        QTest::newRow("French") << QStringList{"fr-FR"} << false;
        QTest::newRow("dsb is not German") << QStringList{"dsb-DE"} << false;
        QTest::newRow("none") << QStringList{} << false;
    }

    void languageChoice() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(bool, german);
        QCOMPARE(LanguageFromUiLanguages(uiLanguages) == Language::German, german);
    }

    void lookupFollowsTheLanguageOfTheRun() {
        SetInterfaceLanguage(Language::German);
        QCOMPARE(LoadResString(138), QStringLiteral("Fehler"));
        SetInterfaceLanguage(Language::English);
        QCOMPARE(LoadResString(138), QStringLiteral("Error"));
    }

    // Standard dialogs and message-box buttons speak the interface language too.
    void qtTranslationsFollowTheLanguage() {
        SetInterfaceLanguage(Language::English);
        QVERIFY(!InstallQtTranslations(*QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        SetInterfaceLanguage(Language::German);
        QVERIFY(InstallQtTranslations(*QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Abbrechen"));
    }

    void languageFromTheEnvironment_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("caption");
        QTest::newRow("LANGUAGE=de") << "LANGUAGE"
                                     << "de_DE:en"
                                     << "Laufwerk / Verzeichnis:";
        QTest::newRow("LC_ALL=de") << "LC_ALL"
                                   << "de_DE.UTF-8"
                                   << "Laufwerk / Verzeichnis:";
        QTest::newRow("LANG=en") << "LANG"
                                 << "en_US.UTF-8"
                                 << "Drive / Directory:";
        QTest::newRow("LANG=fr") << "LANG"
                                 << "fr_FR.UTF-8"
                                 << "Drive / Directory:";
    }

    // A fresh process reads the system locale the way the program does at start-up.
    void languageFromTheEnvironment() {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QString, caption);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            env.remove(QLatin1String(name));
        }
        env.insert(variable, value);
        env.insert(QStringLiteral("QUILLON_PRINT_TEXT"), QStringLiteral("116"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-printText")});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), caption);
    }
};

int main(int argc, char* argv[]) {
    // Child mode of languageFromTheEnvironment: print one text in the detected language.
    if (argc == 2 && qstrcmp(argv[1], "-printText") == 0) {
        QCoreApplication app(argc, argv);
        const int id = qEnvironmentVariableIntValue("QUILLON_PRINT_TEXT");
        std::fputs(LoadResString(id).toUtf8().constData(), stdout);
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestInterfaceTexts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_interfacetexts.moc"
