#include "shared/interfacetexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>
#include <optional>

namespace quillon {
namespace {

struct TextRow {
    const char16_t* german;
    const char16_t* english;
};

// Number 101 is the first row. The blanks at the end of 103 (German), 107 (German) and
// 131 (English) are part of the texts.
constexpr std::array<TextRow, kLastTextId - kFirstTextId + 1> kTexts{{
    {u"Verzeichnis:", u"Directory:"},
    {u"Bearbeite:", u"Processing:"},
    {u"[ Länge: ", u"[ Length:"},
    {u"[ Erstellt:", u"[ Created:"},
    {u"[ Letzter Zugriff:", u"[ Last accessed:"},
    {u"[ Zuletzt Geschrieben:", u"[ Last modified:"},
    {u"Ausdruck vom ", u"Printed on"},
    {u"Textdateien", u"Textfiles"},
    {u"Fehler beim Speichern der Datei aufgetreten:", u"Error occured while saving:"},
    {u"Speichern von", u"Saving of"},
    {u"fehlgeschlagen!", u"failed!"},
    {u"[ Einträge:", u"[ Entries:"},
    {u"Kein Datenträger in Laufwerk", u"No media in selected drive"},
    {u"Fehler:", u"Error:"},
    {u"Fehler: Kein Drucker installiert!", u"Error: No printer installed!"},
    {u"Laufwerk / Verzeichnis:", u"Drive / Directory:"},
    {u"Kopierter Text:", u"Copied text:"},
    {u"Verzeichnisstruktur kopieren", u"Copy file structure"},
    {u"Dateifilter", u"Filefilter"},
    {u"Aktualisieren", u"Refresh"},
    {u"Text löschen", u"Clear text"},
    {u"Inhalt zum Clipboard", u"Content to clipboard"},
    {u"Text in Datei speichern", u"Save text to file"},
    {u"Drucken", u"Print"},
    {u"Über ...", u"About ..."},
    {u"Programm beenden", u"Exit program"},
    {u"Optionen", u"Options"},
    {u"Systemdateien", u"Systemfiles"},
    {u"Versteckte Dateien", u"Hidden files"},
    {u"Verzeichnisse kennzeichnen", u"Label directories"},
    {u"Aktuellen Pfad ausgeben", u"Display current path "},
    {u"Dateigröße ausgeben", u"Display file size"},
    {u"Datei erstellt (Datum)", u"File created (date)"},
    {u"Letzter Zugriff (Datum)", u"Last accessed (date)"},
    {u"Zuletzt geschrieben (Datum)", u"Last modified (date)"},
    {u"Auf eigene Gefahr. Es gelten die allgemeinen Lizenzbedingungen des Herstellers für "
     u"freie Software.",
     u"You use this program at your own risk. The maker's general licence conditions for "
     u"free software apply."},
    {u"Dieses Feature benötigt einen MS IE 4.x oder neuer!",
     u"This feature is only available with MS IE 4.0x or higher!"},
    {u"Fehler", u"Error"},
    {u"Nur Dateinamen (ohne Verzeichnis)", u"Only filename (without folder)"},
}};

std::optional<Language>& LanguageOverride() {
    static std::optional<Language> language;
    return language;
}

} // namespace

Language LanguageFromUiLanguages(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty()) {
        return Language::English;
    }
    const QString first = uiLanguages.first();
    const bool german = first.compare(QLatin1String("de"), Qt::CaseInsensitive) == 0 ||
                        first.startsWith(QLatin1String("de-"), Qt::CaseInsensitive) ||
                        first.startsWith(QLatin1String("de_"), Qt::CaseInsensitive);
    return german ? Language::German : Language::English;
}

Language InterfaceLanguage() {
    auto& language = LanguageOverride();
    if (!language) {
        language = LanguageFromUiLanguages(QLocale::system().uiLanguages());
    }
    return *language;
}

void SetInterfaceLanguage(Language language) {
    LanguageOverride() = language;
}

bool InstallQtTranslations(QCoreApplication& app) {
    if (InterfaceLanguage() != Language::German) {
        return false;
    }
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qt_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QString LoadResString(int id, Language language) {
    if (id < kFirstTextId || id > kLastTextId) {
        return {};
    }
    const TextRow& row = kTexts[static_cast<std::size_t>(id - kFirstTextId)];
    return QString::fromUtf16(language == Language::German ? row.german : row.english);
}

QString LoadResString(int id) {
    return LoadResString(id, InterfaceLanguage());
}

QString LoadResString(TextId id, Language language) {
    return LoadResString(static_cast<int>(id), language);
}

QString LoadResString(TextId id) {
    return LoadResString(static_cast<int>(id));
}

} // namespace quillon
