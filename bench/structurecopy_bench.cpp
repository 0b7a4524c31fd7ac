// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Times the structure copy on directories of 10,000, 100,000 and 1,000,000 files (plus 2 %
// sub-directories) with every option ticked: in the window on the offscreen platform, in the
// window on a real X server (an Xvfb the benchmark starts), the same with the accessibility
// bridge on (inside its own D-Bus session with the AT-SPI bus), and without a window
// (quillon --listing to /dev/null); against find printing the same four fields of the same
// directory and against the floor (readdir and one statx per entry), in the same run. Every
// side runs with TZ set to the machine's zone (the fast configuration, the headline); find, the
// offscreen window and the listing run again with TZ unset, as users often run them. Prints
// per size each side's time, its ratios to find (TZ set and unset) and to the floor, its peak
// memory, and the longest the offscreen window went without an event turn; then how time and
// memory grow from each size to the next, and the rows on a slow file system.
//
// Usage: structurecopy_bench [work-directory] [--files N,N,...] [--repeats N] [--no-window]
//                            [--slow FILES] [--delay-us N] [--again-only]
//        (default: a temporary directory, removed after; 10000,100000,1000000 files; 3 runs)
#include "app/form1.h"
#include "pane/richtextpane.h"
#include "structurecopy/structurecopy.h"
#include "support/slowfsmount.h"

#include "benchrun.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Measurement {
    double ms = 1e300;
    long peakKb = 0;
    // The longest the window went without an event turn: what a user feels as a freeze.
    double stallMs = 0;

    void Keep(const Measurement& run) {
        ms = std::min(ms, run.ms);
        peakKb = std::max(peakKb, run.peakKb);
        stallMs = std::max(stallMs, run.stallMs);
    }
};

// A file name of 6 to 60 characters, so paths and lines vary in length as real ones do.
QByteArray NameFor(int index) {
    QByteArray name = "f" + QByteArray::number(index) + "_";
    const int extra = (index * 7919) % 50;
    for (int i = 0; i < extra; ++i) {
        name += static_cast<char>('a' + (index + i) % 26);
    }
    return name + ".dat";
}

bool MakeDirectory(const QString& path, int files) {
    if (!QDir().mkpath(path)) {
        return false;
    }
    const QByteArray base = QFile::encodeName(path) + '/';
    for (int i = 0; i < files; ++i) {
        const QByteArray file = base + NameFor(i);
        const int fd = open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            return false;
        }
        // Sizes from bytes to gigabytes, sparse so the disk stays empty.
        const off_t size = static_cast<off_t>((static_cast<long long>(i) * 2654435761LL) %
                                              (i % 3 == 0 ? 1000LL : 3000000000LL));
        const bool sized = ftruncate(fd, size) == 0;
        close(fd);
        if (!sized) {
            return false;
        }
    }
    for (int i = 0; i < files / 50; ++i) {
        if (!QDir().mkdir(path + QStringLiteral("/dir_%1").arg(i))) {
            return false;
        }
    }
    // Written last and beside it, so a directory cut short by a failure or an interruption is
    // made again.
    QFile done(path + QStringLiteral(".complete"));
    return done.open(QIODevice::WriteOnly);
}

// The child: one structure copy on a window of the platform it is given, every option ticked,
// full paths. Prints time, peak memory, line count, whether the accessibility bridge ran, and
// the longest gap between two event turns during the run.
int RunChild(int argc, char* argv[]) {
    QApplication app(argc, argv);
    quillon::Form1 form;
    const auto box = [&form](const char* name) {
        return form.findChild<QCheckBox*>(QLatin1String(name));
    };
    for (const char* name :
         {"chkPath", "chkMarkDir", "chkFileLength", "chkErstellt", "chkZugriff", "chkWrite"}) {
        box(name)->setChecked(true);
    }
    box("chkFilesOnly")->setChecked(false);
    form.show();
    QCoreApplication::processEvents();
    // The bridge comes up once the accessibility bus has answered; the run is timed with it on.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        QElapsedTimer waiting;
        waiting.start();
        while (!QAccessible::isActive() && waiting.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }
    QDir::setCurrent(QString::fromLocal8Bit(argv[2]));

    // A timer of a millisecond fires at the window's event turns; the gaps between its shots are
    // the times the window could not answer.
    QTimer turns;
    turns.setInterval(1);
    QElapsedTimer sinceTurn;
    qint64 longestGapNs = 0;
    QObject::connect(&turns, &QTimer::timeout, [&] {
        longestGapNs = std::max(longestGapNs, sinceTurn.nsecsElapsed());
        sinceTurn.restart();
    });
    QElapsedTimer timer;
    timer.start();
    sinceTurn.start();
    turns.start();
    form.findChild<QPushButton*>(QStringLiteral("cmdCopy"))->click();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    turns.stop();
    longestGapNs = std::max(longestGapNs, sinceTurn.nsecsElapsed());

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const qsizetype lines =
        form.findChild<quillon::RichTextPane*>(QStringLiteral("txtVerzeichnisse"))
            ->Text()
            .count(QLatin1String("\r\n"));
    std::printf("%.1f %ld %lld %d %.1f\n", ms, usage.ru_maxrss, static_cast<long long>(lines),
                QAccessible::isActive() ? 1 : 0, static_cast<double>(longestGapNs) / 1e6);
    return 0;
}

// How a window child runs: its platform, and the environment it adds.
struct WindowMode {
    const char* name;
    QStringList wrapper; // a program the child runs under, if any
    std::map<QString, QString> environment;
    bool accessible = false;
};

bool MeasureWindow(const QString& self, const WindowMode& mode, const QString& directory,
                   Measurement& result, long long& lines) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : mode.environment) {
        if (value.isNull()) {
            environment.remove(name);
        } else {
            environment.insert(name, value);
        }
    }
    child.setProcessEnvironment(environment);
    QStringList arguments = mode.wrapper;
    arguments << self << QStringLiteral("--child") << directory;
    child.start(arguments.takeFirst(), arguments);
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s: child failed: %s\n", mode.name,
                     child.readAllStandardError().constData());
        return false;
    }
    // The child's line is the last; the accessibility registry may write before it.
    const QByteArray output = child.readAllStandardOutput().trimmed();
    const QList<QByteArray> fields = output.split('\n').last().split(' ');
    if (fields.size() != 5) {
        std::fprintf(stderr, "%s: child wrote \"%s\"\n", mode.name, output.constData());
        return false;
    }
    if ((fields[3] == "1") != mode.accessible) {
        std::fprintf(stderr, "%s: the accessibility bridge is %s\n", mode.name,
                     mode.accessible ? "off" : "on");
        return false;
    }
    result.ms = fields[0].toDouble();
    result.peakKb = fields[1].toLong();
    lines = fields[2].toLongLong();
    result.stallMs = fields[4].toDouble();
    return true;
}

Measurement FromRun(const bench::Run& run) {
    Measurement measurement;
    measurement.ms = run.ms;
    measurement.peakKb = run.peakKb;
    return measurement;
}

std::string Bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// find with the four fields of a file line: the cheapest it can be.
bool MeasureFind(const QString& directory, bench::Zone zone, Measurement& result) {
    const bench::Run run = bench::Spawn(
        {"find", Bytes(directory), "-maxdepth", "1", "-printf", "%p\t%s\t%B+\t%A+\t%T+\n"}, zone);
    result = FromRun(run);
    return run.ok;
}

// ls -F: the kinds of the entries, as the file list shows them.
bool MeasureLs(const QString& directory, Measurement& result) {
    const bench::Run run =
        bench::Spawn({"ls", "-1", "-a", "-F", Bytes(directory)}, bench::Zone::Set);
    result = FromRun(run);
    return run.ok;
}

bool MeasureFloor(const QString& directory, Measurement& result) {
    const bench::Run run = bench::Floor(Bytes(directory));
    result = FromRun(run);
    return run.ok;
}

// The listing without a window, every option on, as the window's run.
bool MeasureHeadless(const QString& directory, bench::Zone zone, Measurement& result) {
    const bench::Run run =
        bench::Spawn({QUILLON_BINARY, "--listing", "--path-header", "--mark-dirs", "--size",
                      "--created", "--accessed", "--modified", Bytes(directory)},
                     zone);
    result = FromRun(run);
    return run.ok;
}

// An X server of the benchmark's own, on a display number it picks itself.
class XServer {
public:
    bool Start() {
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                               QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("1600x1200x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        m_server.start();
        if (!m_server.waitForStarted()) {
            return false;
        }
        while (!m_server.canReadLine()) {
            if (!m_server.waitForReadyRead(10000)) {
                return false;
            }
        }
        m_display = QStringLiteral(":") + QString::fromLatin1(m_server.readLine().trimmed());
        return true;
    }
    ~XServer() {
        m_server.terminate();
        m_server.waitForFinished();
    }
    const QString& Display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

double Ratio(const Measurement& ours, const Measurement& peer) {
    return ours.ms / peer.ms;
}

double Megabytes(const Measurement& measurement) {
    return static_cast<double>(measurement.peakKb) / 1024.0;
}

// One side's line of a size's table: its time, its ratios to find with TZ set and unset and to
// the floor, its peak memory.
void PrintSide(const char* side, const Measurement& ours, const Measurement& findSet,
               const Measurement& findUnset, const Measurement& floor) {
    std::printf("  %-22s %9.0f %8.2f %8.2f %7.2f %8.1f\n", side, ours.ms, Ratio(ours, findSet),
                Ratio(ours, findUnset), Ratio(ours, floor), Megabytes(ours));
}

void PrintSideHeader() {
    std::printf("  %-22s %9s %8s %8s %7s %8s\n", "side", "ms", "/find TZ", "/find", "/floor",
                "peak MB");
}

long long Requests(const quillon::testing::SlowFsMount& mount, const char* kind) {
    return mount.Counts().value(QLatin1String(kind));
}

// The same runs on slowfs, a FUSE passthrough that adds delayMicroseconds to each request, with
// the entries' kinds shown by the directory read and hidden from it; once each, the peers being
// slow. Each run has a fresh mount of its own, so every side meets the names unseen, and the
// most requests slowfs served at once on that mount tell how many the kernel let through. The
// program's listing then runs once more on its mount, as a user's second listing of the same
// folder would, against the floor read again on its mount and against the bound of a client
// with 256 requests in flight: entries x delay / 256. With againOnly only that second listing
// runs (best of repeats), the fresh sides being slow at long delays. Skipped, with the reason,
// where FUSE cannot be mounted.
bool SlowRows(const QString& self, const WindowMode& offscreenMode, const QString& work, int files,
              int delayMicroseconds, bool againOnly, int repeats) {
    if (files <= 0) {
        return true;
    }
    const QString directory = QStringLiteral("%1/files_%2").arg(work).arg(files);
    if (!QFile::exists(directory + QStringLiteral(".complete"))) {
        QDir(directory).removeRecursively();
        if (!MakeDirectory(directory, files)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(directory));
            return false;
        }
    }
    const int entries = files + files / 50;
    const double bound = double(entries) * delayMicroseconds / 1000.0 / 256.0;
    std::printf("\nOn slowfs, %d us per request, %d entries; ms; fresh: once each on a mount of "
                "its own; at once: the most requests slowfs served at one moment.\n",
                delayMicroseconds, entries);
    for (const bool hide : {false, true}) {
        QString error;
        // One run on a mount of its own; false where it failed or could not be mounted.
        long long atOnce = 0;
        const auto onFreshMount = [&](const auto& run) {
            quillon::testing::SlowFsMount mount(QStringLiteral(QUILLON_SLOWFS), directory,
                                                delayMicroseconds, hide);
            if (!mount.IsMounted()) {
                error = mount.Error();
                return false;
            }
            const bool ran = run(mount);
            atOnce = Requests(mount, "most-at-once");
            return ran;
        };
        std::printf("kinds %s\n", hide ? "hidden" : "shown");
        if (!againOnly) {
            Measurement findSet;
            Measurement findUnset;
            Measurement ls;
            Measurement floor;
            Measurement window;
            Measurement headless;
            long long lines = 0;
            long long atOnceWindow = 0;
            long long atOnceListing = 0;
            long long atOnceFloor = 0;
            const bool ran =
                onFreshMount([&](auto& mount) {
                    return MeasureFind(mount.Path(), bench::Zone::Set, findSet);
                }) &&
                onFreshMount([&](auto& mount) {
                    return MeasureFind(mount.Path(), bench::Zone::Unset, findUnset);
                }) &&
                onFreshMount([&](auto& mount) { return MeasureLs(mount.Path(), ls); }) &&
                onFreshMount([&](auto& mount) { return MeasureFloor(mount.Path(), floor); }) &&
                (atOnceFloor = atOnce, true) && onFreshMount([&](auto& mount) {
                    return MeasureWindow(self, offscreenMode, mount.Path(), window, lines);
                }) &&
                (atOnceWindow = atOnce, true) && onFreshMount([&](auto& mount) {
                    return MeasureHeadless(mount.Path(), bench::Zone::Set, headless);
                });
            atOnceListing = atOnce;
            if (!error.isEmpty()) {
                std::printf("skipped: %s\n", qPrintable(error));
                return true;
            }
            if (!ran) {
                std::fprintf(stderr, "a run on slowfs failed\n");
                return false;
            }
            if (lines != 2 + entries) {
                std::fprintf(stderr, "slowfs: listing has %lld lines, not %d\n", lines,
                             2 + entries);
                return false;
            }
            PrintSideHeader();
            PrintSide("find TZ set, fresh", findSet, findSet, findUnset, floor);
            PrintSide("find TZ unset, fresh", findUnset, findSet, findUnset, floor);
            PrintSide("ls -F, fresh", ls, findSet, findUnset, floor);
            PrintSide("floor, fresh", floor, findSet, findUnset, floor);
            PrintSide("offscreen, fresh", window, findSet, findUnset, floor);
            PrintSide("listing, fresh", headless, findSet, findUnset, floor);
            std::printf("  at once, fresh: floor %lld, offscreen %lld, listing %lld; offscreen "
                        "stall %.1f ms\n",
                        atOnceFloor, atOnceWindow, atOnceListing, window.stallMs);
        }
        // The second listing: the names seen once, by a first listing on the same mount.
        Measurement again;
        Measurement floorAgain;
        long long atOnceAgain = 0;
        const bool ran = onFreshMount([&](auto& mount) {
            Measurement first;
            if (!MeasureHeadless(mount.Path(), bench::Zone::Set, first)) {
                return false;
            }
            const long long before = Requests(mount, "lookup");
            for (int i = 0; i < repeats; ++i) {
                Measurement run;
                if (!MeasureHeadless(mount.Path(), bench::Zone::Set, run)) {
                    return false;
                }
                again.Keep(run);
            }
            std::printf("  lookups per entry, second listing: %.2f\n",
                        double(Requests(mount, "lookup") - before) / repeats / entries);
            atOnceAgain = Requests(mount, "most-at-once");
            return againOnly || MeasureFloor(mount.Path(), floorAgain);
        });
        if (!error.isEmpty()) {
            std::printf("skipped: %s\n", qPrintable(error));
            return true;
        }
        if (!ran) {
            std::fprintf(stderr, "a run on slowfs failed\n");
            return false;
        }
        std::printf("  second listing %.0f ms (best of %d), at once %lld; entries x delay / 256 = "
                    "%.0f ms, ratio %.2f (goal 1.5)",
                    again.ms, repeats, atOnceAgain, bound, again.ms / bound);
        if (!againOnly) {
            std::printf("; floor again %.0f ms, ratio %.3f", floorAgain.ms,
                        Ratio(again, floorAgain));
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0) {
        return RunChild(argc, argv);
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    QString work = temporary.path();
    std::vector<int> sizes{10000, 100000, 1000000};
    int repeats = 3;
    int slowFiles = 10000;
    int delayMicroseconds = 1000;
    bool window = true;
    bool againOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--files") == 0 && i + 1 < argc) {
            sizes.clear();
            for (const QByteArray& size : QByteArray(argv[++i]).split(',')) {
                if (size.toInt() > 0) {
                    sizes.push_back(size.toInt());
                }
            }
        } else if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc) {
            repeats = std::max(1, QByteArray(argv[++i]).toInt());
        } else if (std::strcmp(argv[i], "--slow") == 0 && i + 1 < argc) {
            slowFiles = QByteArray(argv[++i]).toInt();
        } else if (std::strcmp(argv[i], "--delay-us") == 0 && i + 1 < argc) {
            delayMicroseconds = QByteArray(argv[++i]).toInt();
        } else if (std::strcmp(argv[i], "--no-window") == 0) {
            window = false;
        } else if (std::strcmp(argv[i], "--again-only") == 0) {
            againOnly = true;
        } else {
            work = QString::fromLocal8Bit(argv[i]);
        }
    }
    const QString self = QCoreApplication::applicationFilePath();

    XServer x;
    if (window && !x.Start()) {
        std::fprintf(stderr, "cannot start Xvfb\n");
        return 1;
    }
    const QString noZone; // a null value: TZ is taken out of the environment
    const QString machineZone = QString::fromStdString(bench::MachineZone());
    const QString offscreen = QStringLiteral("offscreen");
    const QString xcb = QStringLiteral("xcb");
    const QString platform = QStringLiteral("QT_QPA_PLATFORM");
    const QString zone = QStringLiteral("TZ");
    const QString display = QStringLiteral("DISPLAY");
    const QString bridge = QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    std::vector<WindowMode> modes{
        {"offscreen TZ set", {}, {{platform, offscreen}, {zone, machineZone}, {bridge, noZone}}},
        {"X TZ set",
         {},
         {{platform, xcb}, {display, x.Display()}, {zone, machineZone}, {bridge, noZone}}},
        // A desktop session starts the accessibility bus when it starts; here the first call to
        // it does, before the window comes up.
        {"X+a11y TZ set",
         {QStringLiteral("dbus-run-session"), QStringLiteral("--"), QStringLiteral("sh"),
          QStringLiteral("-c"),
          QStringLiteral("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "
                         "org.a11y.Bus.GetAddress >/dev/null && exec \"$@\""),
          QStringLiteral("sh")},
         {{platform, xcb},
          {display, x.Display()},
          {zone, machineZone},
          {bridge, QStringLiteral("1")}},
         true},
        {"offscreen TZ unset", {}, {{platform, offscreen}, {zone, noZone}, {bridge, noZone}}},
    };
    if (!window) {
        modes.clear();
    }

    std::printf("Each figure is the best of %d runs, in ms (peak memory: the highest, in MB); TZ "
                "set is TZ=%s. Ratios to find with TZ set (the headline), to find with TZ unset, "
                "and to the floor (readdir and one statx per entry).\n",
                repeats, qPrintable(machineZone));
    struct Row {
        int files;
        std::vector<Measurement> windows;
        Measurement headless;
    };
    std::vector<Row> rows;
    for (const int files : sizes) {
        const QString directory = QStringLiteral("%1/files_%2").arg(work).arg(files);
        if (!QFile::exists(directory + QStringLiteral(".complete"))) {
            QDir(directory).removeRecursively();
            if (!MakeDirectory(directory, files)) {
                std::fprintf(stderr, "cannot make %s\n", qPrintable(directory));
                return 1;
            }
        }
        std::vector<Measurement> windows(modes.size());
        Measurement findSet;
        Measurement findUnset;
        Measurement headlessSet;
        Measurement headlessUnset;
        Measurement floor;
        for (int repeat = 0; repeat < repeats; ++repeat) {
            for (std::size_t mode = 0; mode < modes.size(); ++mode) {
                Measurement run;
                long long lines = 0;
                if (!MeasureWindow(self, modes[mode], directory, run, lines)) {
                    return 1;
                }
                // Header (two line ends), one line per sub-directory and per file.
                if (lines != 2 + files / 50 + files) {
                    std::fprintf(stderr, "%s: listing has %lld lines, not %d\n", modes[mode].name,
                                 lines, 2 + files / 50 + files);
                    return 1;
                }
                windows[mode].Keep(run);
            }
            Measurement run;
            const auto keep = [&](bool ran, const char* what, Measurement& into) {
                if (!ran) {
                    std::fprintf(stderr, "%s failed\n", what);
                    return false;
                }
                into.Keep(run);
                return true;
            };
            if (!keep(MeasureFind(directory, bench::Zone::Set, run), "find", findSet) ||
                !keep(MeasureFind(directory, bench::Zone::Unset, run), "find", findUnset) ||
                !keep(MeasureHeadless(directory, bench::Zone::Set, run), "quillon --listing",
                      headlessSet) ||
                !keep(MeasureHeadless(directory, bench::Zone::Unset, run), "quillon --listing",
                      headlessUnset) ||
                !keep(MeasureFloor(directory, run), "the floor", floor)) {
                return 1;
            }
        }
        std::printf("\n%d files (and %d directories)\n", files, files / 50);
        PrintSideHeader();
        PrintSide("find TZ set", findSet, findSet, findUnset, floor);
        PrintSide("find TZ unset", findUnset, findSet, findUnset, floor);
        PrintSide("floor", floor, findSet, findUnset, floor);
        for (std::size_t mode = 0; mode < modes.size(); ++mode) {
            PrintSide(modes[mode].name, windows[mode], findSet, findUnset, floor);
        }
        PrintSide("listing TZ set", headlessSet, findSet, findUnset, floor);
        PrintSide("listing TZ unset", headlessUnset, findSet, findUnset, floor);
        if (!modes.empty()) {
            std::printf("  longest stall of the offscreen window: %.1f ms\n", windows[0].stallMs);
        }
        std::fflush(stdout);
        rows.push_back({files, windows, headlessSet});
    }
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Row& from = rows[i - 1];
        const Row& to = rows[i];
        std::printf("%d -> %d files (x%.0f): time x%.2f listing, peak memory x%.2f listing",
                    from.files, to.files, double(to.files) / from.files,
                    to.headless.ms / from.headless.ms,
                    double(to.headless.peakKb) / from.headless.peakKb);
        if (!modes.empty()) {
            std::printf("; time x%.2f offscreen, x%.2f X, x%.2f X+a11y, peak memory x%.2f "
                        "offscreen, x%.2f X",
                        to.windows[0].ms / from.windows[0].ms,
                        to.windows[1].ms / from.windows[1].ms,
                        to.windows[2].ms / from.windows[2].ms,
                        double(to.windows[0].peakKb) / from.windows[0].peakKb,
                        double(to.windows[1].peakKb) / from.windows[1].peakKb);
        }
        std::printf("\n");
    }
    if (modes.empty() && slowFiles > 0 && !againOnly) {
        std::printf("\nThe slow rows need the window (or --again-only).\n");
        return 0;
    }
    const WindowMode slowMode = modes.empty() ? WindowMode{} : modes[0];
    return SlowRows(self, slowMode, work, slowFiles, delayMicroseconds, againOnly, repeats) ? 0 : 1;
}
