// Times the structure copy on directories of 10,000, 100,000 and 1,000,000 files (plus 2 %
// sub-directories) with every option ticked: in the window on the offscreen platform, in the
// window on a real X server (an Xvfb the benchmark starts), the same with the accessibility
// bridge on (inside its own D-Bus session with the AT-SPI bus), and without a window
// (quillon --listing to /dev/null); against find printing the same four fields of the same
// directory in the same run. The main figures run in the environment as users have it (TZ
// unset); find and the offscreen window and windowless listing run again with
// TZ=Europe/Berlin. Prints wall time, peak memory and the ratios to find per size, the longest
// the offscreen window went without an event turn during its run, and how time and memory grow
// from each size to the next.
//
// Usage: structurecopy_bench [work-directory] [--files N,N,...] [--repeats N]
//        (default: a temporary directory, removed after; 10000,100000,1000000 files; 3 runs)
#include "app/form1.h"
#include "pane/richtextpane.h"
#include "structurecopy/structurecopy.h"
#include "support/slowfsmount.h"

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

// The floor: what any listing of the directory must do at least, a plain loop of readdir and one
// statx per entry with the fields of a file line. Run as a child of its own, as the listing is.
int RunFloor(const char* path) {
    DIR* dir = opendir(path);
    if (!dir) {
        return 1;
    }
    long long entries = 0;
    while (const dirent* item = readdir(dir)) {
        struct statx st {};
        if (statx(dirfd(dir), item->d_name, AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME,
                  &st) == 0) {
            ++entries;
        }
    }
    closedir(dir);
    std::printf("%lld\n", entries);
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

// Runs a program with its output thrown away, with TZ set to zone (unset when empty); wall time
// and peak memory.
bool MeasureProgram(const char* const* args, const char* zone, Measurement& result) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, "TZ=", 3) != 0) {
            variables.emplace_back(*variable);
        }
    }
    if (*zone) {
        variables.push_back(std::string("TZ=") + zone);
    }
    std::vector<char*> environment;
    for (std::string& variable : variables) {
        environment.push_back(variable.data());
    }
    environment.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, const_cast<char**>(args),
                                     environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status)) {
        return false;
    }
    result.ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    result.peakKb = usage.ru_maxrss;
    return true;
}

// find with the four fields of a file line: the cheapest it can be.
bool MeasureFind(const QString& directory, const char* zone, Measurement& result) {
    const QByteArray dir = QFile::encodeName(directory);
    const char* args[] = {"find",    dir.constData(),           "-maxdepth", "1",
                          "-printf", "%p\t%s\t%B+\t%A+\t%T+\n", nullptr};
    return MeasureProgram(args, zone, result);
}

// ls -F: the kinds of the entries, as the file list shows them.
bool MeasureLs(const QString& directory, Measurement& result) {
    const QByteArray dir = QFile::encodeName(directory);
    const char* args[] = {"ls", "-1", "-a", "-F", dir.constData(), nullptr};
    return MeasureProgram(args, "", result);
}

bool MeasureFloor(const QString& self, const QString& directory, Measurement& result) {
    const QByteArray program = QFile::encodeName(self);
    const QByteArray dir = QFile::encodeName(directory);
    const char* args[] = {program.constData(), "--floor", dir.constData(), nullptr};
    return MeasureProgram(args, "", result);
}

// The listing without a window, every option on, as the window's run.
bool MeasureHeadless(const QString& directory, const char* zone, Measurement& result) {
    const QByteArray dir = QFile::encodeName(directory);
    const char* args[] = {QUILLON_BINARY, "--listing",  "--path-header", "--mark-dirs",   "--size",
                          "--created",    "--accessed", "--modified",    dir.constData(), nullptr};
    return MeasureProgram(args, zone, result);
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

// The same runs on slowfs, a FUSE passthrough that adds delayMicroseconds to each request, with
// the entries' kinds shown by the directory read and hidden from it; once each, the peers being
// slow. Each run has a fresh mount of its own, so every side meets the names unseen: the kernel
// looks up a name it has not seen since the mount one at a time, and whoever ran first on a
// shared mount would pay that for the others. The program's listing then runs once more on its
// mount, as a user's second listing of the same folder would. Skipped, with the reason, where
// FUSE cannot be mounted.
bool SlowRows(const QString& self, const WindowMode& offscreenMode, const QString& work, int files,
              int delayMicroseconds) {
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
    std::printf("\nOn slowfs, %d us per request, %d files; once each on a fresh mount, in ms; "
                "ratios to find -printf and to ls -F; then the listing again on its mount.\n",
                delayMicroseconds, files);
    std::printf("%12s | %8s %8s %8s %8s | %6s %6s %6s | %8s | %8s %6s\n", "kinds", "find", "ls -F",
                "offscr", "listing", "off/f", "list/f", "off/ls", "stall ms", "again", "/find");
    for (const bool hide : {false, true}) {
        QString error;
        // One run on a mount of its own; false where it failed or could not be mounted.
        const auto onFreshMount = [&](const auto& run) {
            quillon::testing::SlowFsMount mount(QStringLiteral(QUILLON_SLOWFS), directory,
                                                delayMicroseconds, hide);
            if (!mount.IsMounted()) {
                error = mount.Error();
                return false;
            }
            return run(mount.Path());
        };
        Measurement find;
        Measurement ls;
        Measurement window;
        Measurement headless;
        Measurement again;
        long long lines = 0;
        const bool ran =
            onFreshMount([&](const QString& path) { return MeasureFind(path, "", find); }) &&
            onFreshMount([&](const QString& path) { return MeasureLs(path, ls); }) &&
            onFreshMount([&](const QString& path) {
                return MeasureWindow(self, offscreenMode, path, window, lines);
            }) &&
            onFreshMount([&](const QString& path) {
                return MeasureHeadless(path, "", headless) && MeasureHeadless(path, "", again);
            });
        if (!error.isEmpty()) {
            std::printf("skipped: %s\n", qPrintable(error));
            return true;
        }
        if (!ran) {
            std::fprintf(stderr, "a run on slowfs failed\n");
            return false;
        }
        if (lines != 2 + files / 50 + files) {
            std::fprintf(stderr, "slowfs: listing has %lld lines, not %d\n", lines,
                         2 + files / 50 + files);
            return false;
        }
        std::printf("%12s | %8.0f %8.0f %8.0f %8.0f | %6.3f %6.3f %6.3f | %8.1f | %8.0f %6.3f\n",
                    hide ? "hidden" : "shown", find.ms, ls.ms, window.ms, headless.ms,
                    Ratio(window, find), Ratio(headless, find), Ratio(window, ls), window.stallMs,
                    again.ms, Ratio(again, find));
        std::fflush(stdout);
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0) {
        return RunChild(argc, argv);
    }
    if (argc > 2 && std::strcmp(argv[1], "--floor") == 0) {
        return RunFloor(argv[2]);
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    QString work = temporary.path();
    std::vector<int> sizes{10000, 100000, 1000000};
    int repeats = 3;
    int slowFiles = 10000;
    int delayMicroseconds = 1000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--files") == 0 && i + 1 < argc) {
            sizes.clear();
            for (const QByteArray& size : QByteArray(argv[++i]).split(',')) {
                sizes.push_back(size.toInt());
            }
        } else if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc) {
            repeats = std::max(1, QByteArray(argv[++i]).toInt());
        } else if (std::strcmp(argv[i], "--slow") == 0 && i + 1 < argc) {
            slowFiles = QByteArray(argv[++i]).toInt();
        } else if (std::strcmp(argv[i], "--delay-us") == 0 && i + 1 < argc) {
            delayMicroseconds = QByteArray(argv[++i]).toInt();
        } else {
            work = QString::fromLocal8Bit(argv[i]);
        }
    }
    const QString self = QCoreApplication::applicationFilePath();

    XServer x;
    if (!x.Start()) {
        std::fprintf(stderr, "cannot start Xvfb\n");
        return 1;
    }
    const QString noZone; // a null value: TZ is taken out of the environment
    const QString berlin = QStringLiteral("Europe/Berlin");
    const QString offscreen = QStringLiteral("offscreen");
    const QString xcb = QStringLiteral("xcb");
    const QString platform = QStringLiteral("QT_QPA_PLATFORM");
    const QString zone = QStringLiteral("TZ");
    const QString display = QStringLiteral("DISPLAY");
    const QString bridge = QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    const std::vector<WindowMode> modes{
        {"offscreen", {}, {{platform, offscreen}, {zone, noZone}, {bridge, noZone}}},
        {"X", {}, {{platform, xcb}, {display, x.Display()}, {zone, noZone}, {bridge, noZone}}},
        // A desktop session starts the accessibility bus when it starts; here the first call to
        // it does, before the window comes up.
        {"X+a11y",
         {QStringLiteral("dbus-run-session"), QStringLiteral("--"), QStringLiteral("sh"),
          QStringLiteral("-c"),
          QStringLiteral("dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "
                         "org.a11y.Bus.GetAddress >/dev/null && exec \"$@\""),
          QStringLiteral("sh")},
         {{platform, xcb}, {display, x.Display()}, {zone, noZone}, {bridge, QStringLiteral("1")}},
         true},
        {"offscreen TZ", {}, {{platform, offscreen}, {zone, berlin}, {bridge, noZone}}},
    };

    std::printf("Each figure is the best of %d runs, in ms; peak memory in MB; ratios to find "
                "with the same TZ.\n",
                repeats);
    std::printf("%8s | %8s %8s %8s %8s %8s | %6s %6s %6s %6s | %8s %8s %8s %6s | %7s %7s %7s "
                "%7s %7s | %8s\n",
                "files", "find", "offscr", "X", "X+a11y", "listing", "off/f", "X/f", "a11y/f",
                "list/f", "find TZ", "offs TZ", "list TZ", "off/f", "find MB", "off MB", "X MB",
                "a11y MB", "list MB", "stall ms");
    std::printf("%8s   %8s %6s %6s   (the floor: readdir and one statx per entry)\n", "", "floor",
                "off/fl", "list/fl");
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
        Measurement find;
        Measurement findZone;
        Measurement headless;
        Measurement headlessZone;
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
            if (!MeasureFind(directory, "", run)) {
                std::fprintf(stderr, "find failed\n");
                return 1;
            }
            find.Keep(run);
            if (!MeasureFind(directory, "Europe/Berlin", run)) {
                std::fprintf(stderr, "find with TZ failed\n");
                return 1;
            }
            findZone.Keep(run);
            if (!MeasureHeadless(directory, "", run)) {
                std::fprintf(stderr, "quillon --listing failed\n");
                return 1;
            }
            headless.Keep(run);
            if (!MeasureHeadless(directory, "Europe/Berlin", run)) {
                std::fprintf(stderr, "quillon --listing with TZ failed\n");
                return 1;
            }
            headlessZone.Keep(run);
            if (!MeasureFloor(self, directory, run)) {
                std::fprintf(stderr, "the floor failed\n");
                return 1;
            }
            floor.Keep(run);
        }
        std::printf("%8d | %8.0f %8.0f %8.0f %8.0f %8.0f | %6.2f %6.2f %6.2f %6.2f | %8.0f %8.0f "
                    "%8.0f %6.2f | %7.1f %7.1f %7.1f %7.1f %7.1f | %8.1f\n",
                    files, find.ms, windows[0].ms, windows[1].ms, windows[2].ms, headless.ms,
                    Ratio(windows[0], find), Ratio(windows[1], find), Ratio(windows[2], find),
                    Ratio(headless, find), findZone.ms, windows[3].ms, headlessZone.ms,
                    Ratio(windows[3], findZone), Megabytes(find), Megabytes(windows[0]),
                    Megabytes(windows[1]), Megabytes(windows[2]), Megabytes(headless),
                    windows[0].stallMs);
        std::printf("%8s   %8.0f %6.2f %6.2f\n", "", floor.ms, Ratio(windows[0], floor),
                    Ratio(headless, floor));
        std::fflush(stdout);
        rows.push_back({files, windows, headless});
    }
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Row& from = rows[i - 1];
        const Row& to = rows[i];
        std::printf("%d -> %d files (x%.0f): time x%.2f offscreen, x%.2f X, x%.2f X+a11y, "
                    "x%.2f listing; peak memory x%.2f offscreen, x%.2f X, x%.2f listing\n",
                    from.files, to.files, double(to.files) / from.files,
                    to.windows[0].ms / from.windows[0].ms, to.windows[1].ms / from.windows[1].ms,
                    to.windows[2].ms / from.windows[2].ms, to.headless.ms / from.headless.ms,
                    double(to.windows[0].peakKb) / from.windows[0].peakKb,
                    double(to.windows[1].peakKb) / from.windows[1].peakKb,
                    double(to.headless.peakKb) / from.headless.peakKb);
    }
    return SlowRows(self, modes[0], work, slowFiles, delayMicroseconds) ? 0 : 1;
}
