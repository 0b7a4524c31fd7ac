// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures a file-list refresh on an offscreen main window against `ls -1 -a -F` listing the same
// directory in the same run. For each size it builds a directory with that many files and one
// sub-directory per fifty files, then prints the best of several runs of each (taking turns after
// one warm-up run), their ratio, the refresh's ratio to the floor (readdir and one statx per
// entry, run as a child as ls is) and the process's peak memory.
//
//   filelist_bench [files...] [--dir PARENT] [--runs N]
//   filelist_bench --in DIRECTORY [--runs N]    (a directory made beforehand, listed as it is)
//
// Then, unless --slow 0, the same for a directory of --slow files (10,000) on slowfs, a FUSE
// passthrough that adds --delay-us to each request (1000), with the entries' kinds shown by the
// directory read and hidden from it, one timed run each; skipped where FUSE cannot be mounted.
#include "app/form1.h"
#include "browser/checklistbox.h"
#include "support/slowfsmount.h"

#include "benchrun.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

long PeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

bool Populate(const QString& directory, int files) {
    const QByteArray base = QFile::encodeName(directory) + '/';
    for (int i = 0; i < files; ++i) {
        // Names of mixed case and length, the way a download folder looks.
        const QByteArray name = base + (i % 3 == 0 ? "Report_" : "photo-") + QByteArray::number(i) +
                                (i % 2 ? ".jpg" : ".TXT");
        const int fd = open(name.constData(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) {
            return false;
        }
        close(fd);
    }
    for (int i = 0; i < files / 50; ++i) {
        if (mkdir((base + "folder " + QByteArray::number(i)).constData(), 0755) != 0) {
            return false;
        }
    }
    return true;
}

// The longest the event loop went without a turn while it runs: a timer of one millisecond
// marks the turns, so a gap is the time the window could not answer.
class StallWatch {
public:
    StallWatch() {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longestMs = std::max(m_longestMs, m_sinceTurn.nsecsElapsed() / 1e6);
            m_sinceTurn.restart();
        });
        m_sinceTurn.start();
        m_timer.start();
    }
    // Counts the gap still open, as the watch ends.
    double LongestMs() const { return std::max(m_longestMs, m_sinceTurn.nsecsElapsed() / 1e6); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTurn;
    double m_longestMs = 0;
};

// Gives the window its turns until its list holds every entry.
void WaitForTheList(const quillon::Form1& form) {
    while (!form.FileListFilled()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

double TimedMs(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

void RunLs(const QString& directory) {
    QProcess ls;
    ls.setStandardOutputFile(QProcess::nullDevice());
    ls.start(QStringLiteral("ls"),
             {QStringLiteral("-1"), QStringLiteral("-a"), QStringLiteral("-F"), directory});
    ls.waitForFinished(-1);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QList<int> sizes;
    QString parent = QDir::tempPath();
    int runs = 3;
    QString existing;
    int slowFiles = 10000;
    int delayMicroseconds = 1000;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--dir") && i + 1 < args.size()) {
            parent = args[++i];
        } else if (args[i] == QLatin1String("--in") && i + 1 < args.size()) {
            existing = args[++i];
        } else if (args[i] == QLatin1String("--slow") && i + 1 < args.size()) {
            slowFiles = args[++i].toInt();
        } else if (args[i] == QLatin1String("--delay-us") && i + 1 < args.size()) {
            delayMicroseconds = args[++i].toInt();
        } else if (args[i] == QLatin1String("--runs") && i + 1 < args.size()) {
            runs = std::max(1, args[++i].toInt());
        } else {
            sizes << args[i].toInt();
        }
    }
    if (sizes.isEmpty()) {
        sizes = {10000, 100000};
    }

    const QString saved = QDir::currentPath();
    std::printf("%9s %7s %9s %12s %8s %8s %8s %8s %8s %10s %10s %10s\n", "files", "dirs", "entries",
                "refresh ms", "ls ms", "ratio", "floor ms", "/floor", "peak MB", "start ms",
                "start st.", "refresh st.");
    // Lists one directory; files < 0 for a directory made elsewhere, whose entries are counted.
    auto measure = [&](const QString& directory, int files) {
        QDir::setCurrent(directory);
        double startMs = 0;
        double startStallMs = 0;
        {
            // Start-up as the program does it: the window loads and fills its list.
            quillon::Form1 form;
            StallWatch watch;
            startMs = TimedMs([&] {
                form.Load();
                WaitForTheList(form);
            });
            startStallMs = watch.LongestMs();
        }
        quillon::Form1 form;
        form.show();
        QCoreApplication::processEvents();
        auto* const fileList = form.findChild<quillon::CheckListBox*>(QStringLiteral("List1"));
        // The refresh button rebuilds the list, as the window's other ways to do it do.
        auto* const refreshButton = form.findChild<QPushButton*>(QStringLiteral("Command2"));

        auto refresh = [&] {
            refreshButton->click();
            WaitForTheList(form);
            // What the user waits for includes painting the list.
            fileList->viewport()->repaint();
        };
        auto list = [&] { RunLs(directory); };
        const std::string path = QFile::encodeName(directory).toStdString();
        auto floor = [&] { bench::Floor(path); };
        // A directory written a moment ago reads slowly until its pages are settled: one run of
        // each first, then the two take turns so neither has the warmer cache.
        refresh();
        list();
        floor();
        double refreshMs = std::numeric_limits<double>::max();
        double lsMs = refreshMs;
        double refreshStallMs = 0;
        double floorMs = refreshMs;
        for (int run = 0; run < runs; ++run) {
            {
                StallWatch watch;
                refreshMs = std::min(refreshMs, TimedMs(refresh));
                refreshStallMs = std::max(refreshStallMs, watch.LongestMs());
            }
            lsMs = std::min(lsMs, TimedMs(list));
            floorMs = std::min(floorMs, TimedMs(floor));
        }
        const int entries = fileList->ListCount();
        if (files >= 0 && entries != files + files / 50 + 1) {
            std::fprintf(stderr, "the list has %d entries, not %d\n", entries,
                         files + files / 50 + 1);
            return false;
        }
        std::printf("%9d %7d %9d %12.1f %8.1f %8.3f %8.1f %8.3f %8ld %10.1f %10.1f %10.1f\n", files,
                    files < 0 ? -1 : files / 50, entries, refreshMs, lsMs, refreshMs / lsMs,
                    floorMs, refreshMs / floorMs, PeakMb(), startMs, startStallMs, refreshStallMs);
        std::fflush(stdout);
        QDir::setCurrent(saved);
        return true;
    };
    if (!existing.isEmpty()) {
        return measure(QDir(existing).absolutePath(), -1) ? 0 : 1;
    }
    for (int files : sizes) {
        QTemporaryDir fixture(parent + QStringLiteral("/filelist_bench-XXXXXX"));
        if (!fixture.isValid() || !Populate(fixture.path(), files)) {
            std::fprintf(stderr, "cannot build the directory under %s\n", qPrintable(parent));
            return 1;
        }
        sync();
        if (!measure(fixture.path(), files)) {
            return 1;
        }
    }
    if (slowFiles > 0) {
        QTemporaryDir fixture(parent + QStringLiteral("/filelist_bench-XXXXXX"));
        if (!fixture.isValid() || !Populate(fixture.path(), slowFiles)) {
            std::fprintf(stderr, "cannot build the directory under %s\n", qPrintable(parent));
            return 1;
        }
        // The peer is slow here too: one timed run after the first.
        runs = 1;
        for (const bool hide : {false, true}) {
            std::printf("on slowfs, %d us per request, kinds %s:\n", delayMicroseconds,
                        hide ? "hidden" : "shown");
            const quillon::testing::SlowFsMount mount(QStringLiteral(QUILLON_SLOWFS),
                                                      fixture.path(), delayMicroseconds, hide);
            if (!mount.IsMounted()) {
                std::printf("skipped: %s\n", qPrintable(mount.Error()));
                break;
            }
            if (!measure(mount.Path(), slowFiles)) {
                return 1;
            }
        }
    }
    return 0;
}
