// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shared/interfacetexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMutex>
#include <QTranslator>

#include <map>
#include <memory>
#include <optional>

namespace quillon {
namespace {

const QString kEnglish = QStringLiteral("en");

// The catalogues are built into the program (cmake/QuillonTranslations.cmake).
QString CataloguePath(const QString& name) {
    return QStringLiteral(":/i18n/quillon_") + name + QStringLiteral(".qm");
}

// Texts are looked up from the listing's thread as well as the window's, so the catalogues
// loaded so far, the language of the run and what is installed share one lock. A catalogue
// once loaded stays until the program ends, so a pointer to it may be used outside the lock.
struct Catalogues {
    QMutex mutex;
    std::map<QString, std::unique_ptr<QTranslator>> loaded; // null: there is no such catalogue
    std::optional<QString> language;
    // Ours as installed on the application, where qtTrId finds it; null while none is.
    const QTranslator* installed = nullptr;
    std::unique_ptr<QTranslator> qtOwn;
};

Catalogues& State() {
    static Catalogues catalogues;
    return catalogues;
}

const QTranslator* CatalogueLocked(Catalogues& state, const QString& name) {
    auto found = state.loaded.find(name);
    if (found == state.loaded.end()) {
        auto catalogue = std::make_unique<QTranslator>();
        if (!catalogue->load(CataloguePath(name))) {
            catalogue.reset();
        }
        found = state.loaded.emplace(name, std::move(catalogue)).first;
    }
    return found->second.get();
}

QString LanguageLocked(Catalogues& state) {
    if (!state.language) {
        state.language = ChooseLanguage(QLocale::system().uiLanguages(), CatalogueLanguages());
    }
    return *state.language;
}

// Puts the run's catalogue in place of the one installed before. The application is told of
// the change by events that may come back for texts, so the lock is not held meanwhile.
void InstallCatalogue() {
    Catalogues& state = State();
    const QTranslator* previous = nullptr;
    const QTranslator* wanted = nullptr;
    {
        const QMutexLocker lock(&state.mutex);
        previous = state.installed;
        wanted = CatalogueLocked(state, LanguageLocked(state));
        if (previous == wanted) {
            return;
        }
        state.installed = nullptr;
    }
    if (previous) {
        QCoreApplication::removeTranslator(const_cast<QTranslator*>(previous));
    }
    if (wanted && QCoreApplication::installTranslator(const_cast<QTranslator*>(wanted))) {
        const QMutexLocker lock(&state.mutex);
        state.installed = wanted;
    }
}

// Qt's own dialogs and buttons in the run's language, where Qt has that language.
bool InstallQtOwnTranslations() {
    Catalogues& state = State();
    if (state.qtOwn) {
        QCoreApplication::removeTranslator(state.qtOwn.get());
        state.qtOwn.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qt_") + InterfaceLanguage(),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get())) {
        return false;
    }
    state.qtOwn = std::move(translator);
    return true;
}

} // namespace

QString LanguageName(Language language) {
    return language == Language::German ? QStringLiteral("de") : kEnglish;
}

QStringList CatalogueLanguages() {
    QStringList names;
    const QStringList files =
        QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("quillon_*.qm")}, QDir::Files);
    for (const QString& file : files) {
        names.append(file.mid(8, file.size() - 8 - 3));
    }
    return names;
}

QString ChooseLanguage(const QStringList& uiLanguages, const QStringList& available) {
    for (const QString& entry : uiLanguages) {
        // Encoding and modifier say nothing about the language: "de_DE.UTF-8", "de_DE@euro".
        QString name = entry.section(u'.', 0, 0).section(u'@', 0, 0);
        name.replace(u'-', u'_');
        // From the whole name to the language alone: "de_Latn_AT", "de_Latn", "de".
        while (!name.isEmpty()) {
            for (const QString& language : available) {
                if (language.compare(name, Qt::CaseInsensitive) == 0) {
                    return language;
                }
            }
            const qsizetype cut = name.lastIndexOf(u'_');
            if (cut < 0) {
                break;
            }
            name.truncate(cut);
        }
    }
    return kEnglish;
}

QString InterfaceLanguage() {
    Catalogues& state = State();
    const QMutexLocker lock(&state.mutex);
    return LanguageLocked(state);
}

bool SetInterfaceLanguage(const QString& name) {
    Catalogues& state = State();
    bool reinstall = false;
    {
        const QMutexLocker lock(&state.mutex);
        if (!CatalogueLocked(state, name)) {
            return false;
        }
        state.language = name;
        reinstall = state.installed != nullptr;
    }
    if (reinstall && QCoreApplication::instance()) {
        InstallCatalogue();
        InstallQtOwnTranslations();
    }
    return true;
}

void SetInterfaceLanguage(Language language) {
    SetInterfaceLanguage(LanguageName(language));
}

bool InstallTranslations(QCoreApplication&) {
    InstallCatalogue();
    return InstallQtOwnTranslations();
}

QString LoadText(const char* id) {
    Catalogues& state = State();
    const QTranslator* own = nullptr;
    const QTranslator* english = nullptr;
    bool installed = false;
    {
        const QMutexLocker lock(&state.mutex);
        own = CatalogueLocked(state, LanguageLocked(state));
        english = CatalogueLocked(state, kEnglish);
        installed = own && state.installed == own;
    }
    QString text;
    if (installed) {
        // qtTrId answers with the id itself where no catalogue has the message.
        text = qtTrId(id);
        if (text == QLatin1String(id)) {
            text.clear();
        }
    } else if (own) {
        text = own->translate(nullptr, id);
    }
    if (text.isEmpty() && english) {
        text = english->translate(nullptr, id);
    }
    return text;
}

QString LoadResString(int id, Language language) {
    if (id < kFirstTextId || id > kLastTextId) {
        return {};
    }
    const QByteArray key = QByteArray::number(id);
    Catalogues& state = State();
    const QTranslator* catalogue = nullptr;
    {
        const QMutexLocker lock(&state.mutex);
        catalogue = CatalogueLocked(state, LanguageName(language));
    }
    return catalogue ? catalogue->translate(nullptr, key.constData()) : QString();
}

QString LoadResString(int id) {
    if (id < kFirstTextId || id > kLastTextId) {
        return {};
    }
    return LoadText(QByteArray::number(id).constData());
}

QString LoadResString(TextId id, Language language) {
    return LoadResString(static_cast<int>(id), language);
}

QString LoadResString(TextId id) {
    return LoadResString(static_cast<int>(id));
}

} // namespace quillon
