#include "app/startup.h"

#include "app/commandline.h"
#include "app/form1.h"
#include "app/headless.h"
#include "browser/checklistbox.h"
#include "platform/drives.h"
#include "platform/failure.h"
#include "shared/interfacetexts.h"
#include "shared/version.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>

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
    const auto* list = form.findChild<const CheckListBox*>(QStringLiteral("List1"));
    const int count = std::min(list->ListCount(), kReportedEntries);
    for (int i = 0; i < count; ++i) {
        report += list->List(i) + u'\n';
    }
    Print(report, stdout);
}

// A listing needs no display: printed pages are laid out by the toolkit's window-less
// platform, which still draws with the fonts the window would use.
int RunWithoutWindow(const ListingRequest& request, char* argv[]) {
    // Standard error carries the program's own failures alone, one line each; the toolkit's
    // notes about its environment (no runtime directory, say) would read as failures there.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::fputs((QStringLiteral("quillon: ") + text + u'\n').toLocal8Bit().constData(),
                       stderr);
        }
    });
    int qtArgc = 1;
    if (request.pdfFile.isEmpty()) {
        QCoreApplication app(qtArgc, argv);
        return RunListing(request);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(qtArgc, argv);
    return RunListing(request);
}

} // namespace

int Run(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    QString callerDirectory;
    try {
        callerDirectory = platform::CurrentDirectory();
    } catch (const platform::Failure&) {
        // Relative paths then resolve against the root; absolute ones still work.
    }
    const CommandLine commandLine = ParseCommandLine(arguments, callerDirectory);
    switch (commandLine.action) {
    case StartAction::Help:
    case StartAction::Version:
        Print(commandLine.message, stdout);
        return commandLine.exitCode;
    case StartAction::Fail:
        Print(commandLine.message, stderr);
        return commandLine.exitCode;
    case StartAction::Start:
    case StartAction::Listing:
        break;
    }
    if (commandLine.language) {
        SetInterfaceLanguage(*commandLine.language);
    }
    if (commandLine.action == StartAction::Listing) {
        return RunWithoutWindow(commandLine.listing, argv);
    }
    // Starting in a directory is starting from it: the file list, caption, drive box and
    // structure copy all go by the process's current directory.
    if (!commandLine.directory.isEmpty()) {
        try {
            platform::ChangeDirectory(commandLine.directory);
        } catch (const platform::Failure& failure) {
            Print(
                QStringLiteral("quillon: %1: %2\n").arg(commandLine.directory, failure.Description),
                stderr);
            return kExitPathError;
        }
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
    // The application ID is the X11 window class too, as it is the app_id on Wayland, so a
    // dock ties the window to its desktop file and icon.
    QApplication::setApplicationName(QLatin1String(kApplicationId));
    QApplication::setApplicationVersion(QLatin1String(kVersion));
    QGuiApplication::setDesktopFileName(QLatin1String(kApplicationId));
    InstallTranslations(app);

    Form1 form;
    form.Load();
    if (ReportStartRequested()) {
        ReportStart(form);
        return 0;
    }
    return QApplication::exec();
}

} // namespace quillon
