#include "app/startup.h"

#include "app/form1.h"
#include "app/interfacetexts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

namespace quillon {
namespace {

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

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

int Run(int argc, char* argv[]) {
    if (!HasDisplay()) {
        std::fputs("quillon: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "start it on a desktop, or without one as: xvfb-run -a quillon\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication::setApplicationVersion(QStringLiteral("1.55"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quillon"));
    InstallQtTranslations(app);

    Form1 form;
    form.Load();
    return QApplication::exec();
}

} // namespace quillon
