#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

enum class Language { German, English };

// German for a German interface, English for every other language.
Language LanguageFromUiLanguages(const QStringList& uiLanguages);

// The interface language of this run: taken from the system locale once at start-up, since a
// change of the user's language only takes effect at the next start.
Language InterfaceLanguage();
void SetInterfaceLanguage(Language language);

// Text number 101 to 139 in the interface language; an unknown number gives the empty text.
QString LoadResString(int id);
QString LoadResString(int id, Language language);

constexpr int kFirstTextId = 101;
constexpr int kLastTextId = 139;

} // namespace quillon
