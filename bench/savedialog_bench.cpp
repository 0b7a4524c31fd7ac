// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Times the save dialogs in a large directory: from the call that shows one until it is up,
// and until a typed name has been confirmed, each set up as the save command sets it, in the
// same directory and the same run: ours, Qt's own widget file dialog (the peer), and the
// desktop's through the XDG desktop portal where the session has one (typed into with
// xdotool, so only on X11). Each dialog runs in a process of its own, so the peaks of memory do
// not mix; one that has not answered within the limit is stopped and shown as such.
//
//   savedialog_bench DIRECTORY [--typing MS] [--limit SECONDS] [--only own|qt|portal]
//   savedialog_bench --child own|qt|portal DIRECTORY MS    (one measurement; used by the above)
//   savedialog_bench --slow FILES [--delay-us N]
//
// --slow times how long the save dialog takes to read a folder of FILES files on slowfs, a FUSE
// passthrough that adds N microseconds (1000) to each request, with the entries' kinds shown by
// the directory read and hidden from it, against ls -F and find -printf (TZ set, the headline,
// and unset) and the floor (readdir and one statx per entry) on the same mount, the names seen
// once by a first ls.
#include "dialogs/commondialog.h"
#include "dialogs/portalsavedialog_p.h"
#include "dialogs/savedialog_p.h"
#include "dialogs/savedialogentries_p.h"
#include "support/slowfsmount.h"

#include "benchrun.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr auto kTypedName = "bench-output.txt";

long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Timings {
    double shownMs = -1;       // the dialog is up and its window takes events
    double longestStallMs = 0; // the longest time the window took no events while up
};

// Plays the user: once the dialog is up, takes typingMs to type a name into its name field,
// then presses Enter. Each look is an event of its own, so a dialog that keeps the event loop
// busy delays it as it would delay a person's key press, and the longest wait between two
// looks is how long the window froze.
void AnswerWhenUp(const char* nameField, const QElapsedTimer& clock, double typingMs,
                  Timings& timings) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(2);
    auto lastLook = std::make_shared<double>(-1);
    QObject::connect(poll, &QTimer::timeout, [=, &clock, &timings] {
        const double now = clock.nsecsElapsed() / 1e6;
        QWidget* dialog = QApplication::activeModalWidget();
        auto* field = dialog ? dialog->findChild<QLineEdit*>(QLatin1String(nameField)) : nullptr;
        if (field == nullptr || !dialog->isVisible()) {
            return;
        }
        if (timings.shownMs < 0) {
            timings.shownMs = now;
        } else {
            timings.longestStallMs = std::max(timings.longestStallMs, now - *lastLook);
        }
        *lastLook = now;
        if (now - timings.shownMs < typingMs) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        field->setText(QLatin1String(kTypedName));
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(field, &key);
        }
    });
    poll->start();
}

// The portal's dialog is another program's window: it is found and typed into with xdotool.
// Up is when the window shows; the longest freeze is still this program's own.
void AnswerPortalWhenUp(const QElapsedTimer& clock, double typingMs, Timings& timings) {
    auto* search = new QProcess(qApp);
    QObject::connect(search, &QProcess::finished, [=, &clock, &timings] {
        const QByteArray window = search->readAllStandardOutput().split('\n').value(0);
        search->deleteLater();
        if (window.isEmpty()) {
            return;
        }
        timings.shownMs = clock.nsecsElapsed() / 1e6;
        QTimer::singleShot(static_cast<int>(typingMs), [window] {
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("key"), QStringLiteral("--window"),
                               QString::fromLatin1(window), QStringLiteral("ctrl+a")});
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("type"), QStringLiteral("--window"),
                               QString::fromLatin1(window), QLatin1String(kTypedName)});
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("key"), QStringLiteral("--window"),
                               QString::fromLatin1(window), QStringLiteral("Return")});
        });
    });
    search->start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--sync"),
                   QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                   QCoreApplication::translate("QFileDialog", "Save As")});
    // This program's own freezes, looked at as for the other dialogs.
    auto* poll = new QTimer(qApp);
    poll->setInterval(2);
    auto lastLook = std::make_shared<double>(-1);
    QObject::connect(poll, &QTimer::timeout, [=, &clock, &timings] {
        const double now = clock.nsecsElapsed() / 1e6;
        if (*lastLook >= 0 && timings.shownMs >= 0) {
            timings.longestStallMs = std::max(timings.longestStallMs, now - *lastLook);
        }
        *lastLook = now;
    });
    poll->start();
}

int RunChild(const QString& which, const QString& directory, double typingMs) {
    const long baseKb = PeakKb();
    QElapsedTimer clock;
    Timings timings;
    QString chosen;
    clock.start();
    const quillon::dialogs::SaveDialogSetup setup{
        directory, {QStringLiteral("Text files (*.txt)")}, QString()};
    if (which == QLatin1String("own")) {
        AnswerWhenUp("fileName", clock, typingMs, timings);
        quillon::dialogs::SaveDialog dialog(setup.Directory, setup.NameFilters, setup.FileName);
        if (dialog.exec() == QDialog::Accepted) {
            chosen = dialog.ChosenPath();
        }
    } else if (which == QLatin1String("portal")) {
        if (!quillon::dialogs::PortalFileChooserAvailable()) {
            std::fprintf(stderr, "no portal with a file chooser on the session bus\n");
            return 3;
        }
        AnswerPortalWhenUp(clock, typingMs, timings);
        const auto answer = quillon::dialogs::AskPortalToSave(setup, nullptr);
        chosen = answer.path;
    } else {
        AnswerWhenUp("fileNameEdit", clock, typingMs, timings);
        // The widget dialog, as the save command showed it before it had one of its own.
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setNameFilters(setup.NameFilters);
        dialog.setDirectory(directory);
        if (dialog.exec() == QDialog::Accepted) {
            chosen = dialog.selectedFiles().value(0);
        }
    }
    const double confirmedMs = clock.nsecsElapsed() / 1e6;
    if (!chosen.endsWith(QLatin1String(kTypedName))) {
        std::fprintf(stderr, "the %s dialog returned \"%s\"\n", qPrintable(which),
                     qPrintable(chosen));
        return 1;
    }
    std::printf("%.1f %.1f %.1f %ld\n", timings.shownMs, timings.longestStallMs, confirmedMs,
                (PeakKb() - baseKb) / 1024);
    return 0;
}

int RunSlow(int files, int delayMicroseconds) {
    QTemporaryDir fixture;
    const QByteArray base = QFile::encodeName(fixture.path()) + '/';
    for (int i = 0; i < files; ++i) {
        const QByteArray name = base + "note-" + QByteArray::number(i) + (i % 2 ? ".txt" : ".dat");
        const int fd = open(name.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0) {
            return 1;
        }
        close(fd);
    }
    for (int i = 0; i < files / 50; ++i) {
        if (mkdir((base + "folder " + QByteArray::number(i)).constData(), 0755) != 0) {
            return 1;
        }
    }
    std::printf("save dialog's folder read on slowfs, %d us per request, %d files, in ms; ls "
                "first on a fresh mount, then every side with the names seen (TZ set is TZ=%s)\n",
                delayMicroseconds, files, bench::MachineZone().c_str());
    std::printf("%8s %9s | %9s %9s %9s %9s %9s | %7s %7s %7s %7s\n", "kinds", "ls fresh", "ls",
                "find TZ", "find", "floor", "Quillon", "Q/ls", "Q/findTZ", "Q/find", "Q/floor");
    for (const bool hide : {false, true}) {
        const quillon::testing::SlowFsMount mount(QStringLiteral(QUILLON_SLOWFS), fixture.path(),
                                                  delayMicroseconds, hide);
        if (!mount.IsMounted()) {
            std::printf("skipped: %s\n", qPrintable(mount.Error()));
            return 0;
        }
        // ls first: on a fresh mount the kernel sends lookups of names it has not seen one at a
        // time, which costs a client that asks one at a time nothing and one that asks many at
        // once everything (see bench/README.md); every side after it meets the names seen.
        const std::string path = QFile::encodeName(mount.Path()).toStdString();
        const std::vector<std::string> ls{"ls", "-1", "-a", "-F", path};
        const std::vector<std::string> find{"find", path, "-maxdepth", "1", "-printf", "%p\t%y\n"};
        const bench::Run lsFresh = bench::Spawn(ls, bench::Zone::Set);
        const bench::Run floor = bench::Floor(path);
        const bench::Run findSet = bench::Spawn(find, bench::Zone::Set);
        const bench::Run findUnset = bench::Spawn(find, bench::Zone::Unset);
        const bench::Run lsSeen = bench::Spawn(ls, bench::Zone::Set);
        if (!lsFresh.ok || !floor.ok || !findSet.ok || !findUnset.ok || !lsSeen.ok) {
            std::fprintf(stderr, "a peer failed on slowfs\n");
            return 1;
        }
        const std::atomic<bool> stop{false};
        QElapsedTimer clock;
        clock.start();
        const std::size_t shown =
            quillon::dialogs::ReadSaveDialogEntries(mount.Path(), {QStringLiteral("*.txt")}, stop)
                .size();
        const double ours = clock.nsecsElapsed() / 1e6;
        if (shown != static_cast<std::size_t>(files / 2 + files / 50)) {
            std::fprintf(stderr, "the dialog shows %zu entries, not %d\n", shown,
                         files / 2 + files / 50);
            return 1;
        }
        std::printf("%8s %9.0f | %9.0f %9.0f %9.0f %9.0f %9.0f | %7.3f %7.3f %7.3f %7.3f\n",
                    hide ? "hidden" : "shown", lsFresh.ms, lsSeen.ms, findSet.ms, findUnset.ms,
                    floor.ms, ours, ours / lsSeen.ms, ours / findSet.ms, ours / findUnset.ms,
                    ours / floor.ms);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--slow")) {
        const int delay =
            args.size() >= 5 && args[3] == QLatin1String("--delay-us") ? args[4].toInt() : 1000;
        return RunSlow(args[2].toInt(), delay);
    }
    if (args.size() == 5 && args[1] == QLatin1String("--child")) {
        return RunChild(args[2], args[3], args[4].toDouble());
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: savedialog_bench DIRECTORY [--typing MS] [--limit SECONDS] "
                             "[--only own|qt|portal]\n");
        return 2;
    }
    const QString directory = args[1];
    int limitS = 120;
    int typingMs = 1000;
    QStringList dialogs{QStringLiteral("own"), QStringLiteral("qt"), QStringLiteral("portal")};
    for (qsizetype i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--limit")) {
            limitS = args[i + 1].toInt();
        } else if (args[i] == QLatin1String("--typing")) {
            typingMs = args[i + 1].toInt();
        } else if (args[i] == QLatin1String("--only")) {
            dialogs = {args[i + 1]};
        }
    }

    std::printf("name typed %d ms after the dialog is up\n", typingMs);
    std::printf("%-22s %10s %14s %14s %10s\n", "dialog", "up ms", "longest freeze", "confirmed ms",
                "growth MB");
    for (const QString& which : dialogs) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), which, directory, QString::number(typingMs)});
        const char* label = which == QLatin1String("own")      ? "Quillon"
                            : which == QLatin1String("portal") ? "desktop portal"
                                                               : "Qt QFileDialog (peer)";
        if (!child.waitForFinished(limitS * 1000)) {
            child.kill();
            child.waitForFinished();
            std::printf("%-22s %10s %14s %14s %10s\n", label, "-", "-",
                        qPrintable(QStringLiteral("> %1").arg(limitS * 1000)), "-");
            continue;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (which == QLatin1String("portal") && child.exitCode() == 3) {
            std::printf("%-22s none on this session bus\n", label);
            continue;
        }
        if (child.exitCode() != 0 || figures.size() != 4) {
            std::printf("%-22s failed\n", label);
            return 1;
        }
        std::printf("%-22s %10s %14s %14s %10s\n", label, figures[0].constData(),
                    figures[1].constData(), figures[2].constData(), figures[3].constData());
        std::fflush(stdout);
    }
    return 0;
}
