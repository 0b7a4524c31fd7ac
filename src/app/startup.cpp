// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup.h"

#include "app/commandline_p.h"
#include "app/commandstart_p.h"
#include "app/form1.h"
#include "app/listingcommand_p.h"
#include "browser/checklistbox.h"
#include "output/printcommand.h"
#include "platform/currentdirectory.h"
#include "platform/direntries.h"
#include "platform/failure.h"
#include "platform/longpath.h"
#include "platform/standardstreams.h"
#include "shared/interfacetexts.h"
#include "shared/version.h"
#include "shared/windowfont.h"

#include <QApplication>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace quillon {
namespace {

// A platform or an X11 display named among Qt's options counts as the environment's would.
bool HasDisplay(const QByteArrayList& qtArguments) {
    return qtArguments.contains("-platform") || qtArguments.contains("-display") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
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

// Lays the text out as the print button does, into a PDF file that names its title and maker.
std::optional<platform::Failure> PrintPdf(const QString& text, const QString& path,
                                          const QString& directory) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    NameDocument(printer, DocumentTitle(text, directory));
    return PrintText(text, printer, WindowFont());
}

// Printed pages need no display: they are laid out by the toolkit's window-less platform, which
// still draws with the fonts the window would use. Qt's own options are the window's: the
// toolkit sees the program's name alone.
int PrintWithoutWindow(const ListingRequest& request, const platform::StandardStreams& streams,
                       char* argv[]) {
    KeepToolkitNotesOffStandardError();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    InstallTranslations(app);
    return RunListingCommand(request, streams, &PrintPdf);
}

int StartGui(const CommandLine& commandLine, const platform::StandardStreams& streams,
             char* argv[]) {
    if (commandLine.action == StartAction::Listing) {
        return PrintWithoutWindow(commandLine.listing, streams, argv);
    }
    // Starting in a directory is starting from it: the file list, caption, drive box and
    // structure copy all go by the process's current directory.
    if (!commandLine.directory.isEmpty()) {
        try {
            platform::EnterDirectory(commandLine.directory);
        } catch (const platform::Failure& failure) {
            Print(QStringLiteral("quillon: %1: %2\n")
                      .arg(ShownArgument(commandLine.directory), failure.Description),
                  stderr);
            return kExitPathError;
        }
    }

    if (!HasDisplay(commandLine.qtArguments)) {
        Print(QStringLiteral("quillon: ") + LoadText("cli.error.nodisplay") + u'\n', stderr);
        return 1;
    }
    // Qt sees the program's name and its own options alone: a directory named like one of them
    // is ours. The arguments must outlive the application object.
    QByteArrayList qtArguments = commandLine.qtArguments;
    std::vector<char*> qtArgv{argv[0]};
    for (QByteArray& argument : qtArguments) {
        qtArgv.push_back(argument.data());
    }
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArgv.size()) - 1;
    QApplication app(qtArgc, qtArgv.data());
    // The application ID is the X11 window class too, as it is the app_id on Wayland, so a
    // dock ties the window to its desktop file and icon.
    QApplication::setApplicationName(QLatin1String(kApplicationId));
    QApplication::setApplicationVersion(QLatin1String(kVersion));
    QGuiApplication::setDesktopFileName(QLatin1String(kApplicationId));
    InstallTranslations(app);

    Form1 form;
    form.Load();
    if (ReportStartRequested()) {
        while (!form.FileListFilled()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        ReportStart(form);
        return 0;
    }
    return QApplication::exec();
}

} // namespace

int Run(int argc, char* argv[]) {
    return RunCommandLine(argc, argv, &StartGui);
}

} // namespace quillon
