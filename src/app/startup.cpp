#include "app/startup.h"

#include "app/commandline.h"
#include "app/form1.h"
#include "browser/checklistbox.h"
#include "shared/interfacetexts.h"
#include "shared/version.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace quillon {
namespace {

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void Print(const QString& text, std::FILE* stream) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// QUILLON_REPORT_START=1 prints the caption and the first entries of the file list once the
// window has loaded, then ends the program: tests of the real program read where it started.
bool ReportStartRequested() {
    return qEnvironmentVariable("QUILLON_REPORT_START") == QLatin1String("1");
}

void ReportStart(const Form1& form) {
    constexpr int kReportedEntries = 10;
    QString report = form.windowTitle() + u'\n';
    const int count = std::min(form.List1->ListCount(), kReportedEntries);
    for (int i = 0; i < count; ++i) {
        report += form.List1->List(i) + u'\n';
    }
    Print(report, stdout);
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
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const CommandLine commandLine = ParseCommandLine(arguments, QDir::currentPath());
    switch (commandLine.action) {
    case StartAction::Help:
    case StartAction::Version:
        Print(commandLine.message, stdout);
        return commandLine.exitCode;
    case StartAction::Fail:
        Print(commandLine.message, stderr);
        return commandLine.exitCode;
    case StartAction::Start:
        break;
    }
    // Starting in a directory is starting from it: the file list, caption, drive box and
    // structure copy all go by the process's current directory.
    if (!commandLine.directory.isEmpty() &&
        ::chdir(QFile::encodeName(commandLine.directory).constData()) != 0) {
        Print(QStringLiteral("quillon: %1: %2\n")
                  .arg(commandLine.directory, QString::fromLocal8Bit(std::strerror(errno))),
              stderr);
        return kExitPathError;
    }

    if (!HasDisplay()) {
        std::fputs("quillon: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "start it on a desktop, or without one as: xvfb-run -a quillon\n",
                   stderr);
        return 1;
    }
    // Qt sees the program's name alone: the arguments are ours, and a directory named like one
    // of Qt's own options must not be taken for it.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication::setApplicationVersion(QLatin1String(kVersion));
    QGuiApplication::setDesktopFileName(QLatin1String(kApplicationId));
    InstallQtTranslations(app);

    Form1 form;
    form.Load();
    if (ReportStartRequested()) {
        ReportStart(form);
        return 0;
    }
    return QApplication::exec();
}

} // namespace quillon
