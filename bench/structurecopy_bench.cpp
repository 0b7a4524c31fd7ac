// Times the structure copy on directories of 10,000 and 100,000 files (plus 2 % sub-directories)
// with every option ticked, in the window and without one (quillon --listing to /dev/null),
// against find printing the same four fields of the same directory in the same run. Prints
// wall time, peak memory and the ratios to find per size, and how the time grows from the
// smallest directory to the largest.
//
// Usage: structurecopy_bench [work-directory] [--files N,N,...]
//        (default: a temporary directory, removed after; 10000,100000 files)
#include "app/form1.h"
#include "listing/structurecopy.h"
#include "pane/richtextpane.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kRepeats = 3;

struct Measurement {
    double ms = 0;
    long peakKb = 0;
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
    return true;
}

// The child: one structure copy on an offscreen window, every option ticked, full paths.
int RunChild(int argc, char* argv[]) {
    QApplication app(argc, argv);
    quillon::Form1 form;
    for (QCheckBox* box : {form.chkPath, form.chkMarkDir, form.chkFileLength, form.chkErstellt,
                           form.chkZugriff, form.chkWrite}) {
        box->setChecked(true);
    }
    form.chkFilesOnly->setChecked(false);
    form.show();
    QCoreApplication::processEvents();
    QDir::setCurrent(QString::fromLocal8Bit(argv[2]));

    QElapsedTimer timer;
    timer.start();
    form.cmdCopy->click();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const qsizetype lines = form.txtVerzeichnisse->Text().count(QLatin1String("\r\n"));
    std::printf("%.1f %ld %lld\n", ms, usage.ru_maxrss, static_cast<long long>(lines));
    return 0;
}

bool MeasureOurs(const QString& self, const QString& directory, Measurement& result,
                 long long& lines) {
    QProcess child;
    child.start(self, {QStringLiteral("--child"), directory});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "child failed: %s\n", child.readAllStandardError().constData());
        return false;
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3) {
        return false;
    }
    result.ms = fields[0].toDouble();
    result.peakKb = fields[1].toLong();
    lines = fields[2].toLongLong();
    return true;
}

// Runs a program with its output thrown away; wall time and peak memory.
bool MeasureProgram(const char* const* args, Measurement& result) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, args[0], &actions, nullptr, const_cast<char**>(args), environ);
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
bool MeasureFind(const QString& directory, Measurement& result) {
    const QByteArray dir = QFile::encodeName(directory);
    const char* args[] = {"find",    dir.constData(),           "-maxdepth", "1",
                          "-printf", "%p\t%s\t%B+\t%A+\t%T+\n", nullptr};
    return MeasureProgram(args, result);
}

// The listing without a window, every option on, as the window's run below.
bool MeasureHeadless(const QString& directory, Measurement& result) {
    const QByteArray dir = QFile::encodeName(directory);
    const char* args[] = {QUILLON_BINARY, "--listing",  "--path-header", "--mark-dirs",   "--size",
                          "--created",    "--accessed", "--modified",    dir.constData(), nullptr};
    return MeasureProgram(args, result);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0) {
        return RunChild(argc, argv);
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    QString work = temporary.path();
    std::vector<int> sizes{10000, 100000};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--files") == 0 && i + 1 < argc) {
            sizes.clear();
            for (const QByteArray& size : QByteArray(argv[++i]).split(',')) {
                sizes.push_back(size.toInt());
            }
        } else {
            work = QString::fromLocal8Bit(argv[i]);
        }
    }
    const QString self = QCoreApplication::applicationFilePath();

    std::printf("%8s %9s %9s %9s %7s %7s %9s %9s %9s\n", "files", "window", "listing", "find",
                "win/f", "list/f", "win MB", "list MB", "find MB");
    std::vector<double> ours;
    for (const int files : sizes) {
        const QString directory = QStringLiteral("%1/files_%2").arg(work).arg(files);
        if (!QDir(directory).exists() && !MakeDirectory(directory, files)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(directory));
            return 1;
        }
        Measurement best{1e300, 0};
        Measurement bestFind{1e300, 0};
        Measurement bestHeadless{1e300, 0};
        for (int repeat = 0; repeat < kRepeats; ++repeat) {
            Measurement run;
            Measurement findRun;
            Measurement headlessRun;
            long long lines = 0;
            if (!MeasureOurs(self, directory, run, lines) || !MeasureFind(directory, findRun) ||
                !MeasureHeadless(directory, headlessRun)) {
                std::fprintf(stderr, "measurement failed\n");
                return 1;
            }
            // Header (two line ends), one line per sub-directory and per file.
            if (lines != 2 + files / 50 + files) {
                std::fprintf(stderr, "listing has %lld lines, not %d\n", lines,
                             2 + files / 50 + files);
                return 1;
            }
            best.ms = std::min(best.ms, run.ms);
            best.peakKb = std::max(best.peakKb, run.peakKb);
            bestFind.ms = std::min(bestFind.ms, findRun.ms);
            bestFind.peakKb = std::max(bestFind.peakKb, findRun.peakKb);
            bestHeadless.ms = std::min(bestHeadless.ms, headlessRun.ms);
            bestHeadless.peakKb = std::max(bestHeadless.peakKb, headlessRun.peakKb);
        }
        ours.push_back(best.ms);
        std::printf("%8d %9.0f %9.0f %9.0f %7.2f %7.2f %9.1f %9.1f %9.1f\n", files, best.ms,
                    bestHeadless.ms, bestFind.ms, best.ms / bestFind.ms,
                    bestHeadless.ms / bestFind.ms, best.peakKb / 1024.0,
                    bestHeadless.peakKb / 1024.0, bestFind.peakKb / 1024.0);
        std::fflush(stdout);
    }
    std::printf("window time, largest / smallest directory: %.2f for %.0f times the files\n",
                ours.back() / ours.front(), double(sizes.back()) / sizes.front());
    return 0;
}
