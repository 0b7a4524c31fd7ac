// The recursive listing in a machine format against find: the same tree, the same fields, the
// same run. See bench/README.md.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Measure {
    double seconds = 0;
    double peakMb = 0;
    int status = -1;
};

// Runs the program with its output to the file named out, and measures its time and peak.
Measure Spawn(const std::vector<std::string>& arguments, const char* out) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Measure measure;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return measure;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    measure.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    measure.peakMb = usage.ru_maxrss / 1024.0;
    measure.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return measure;
}

// A tree of entries in directories: directory i below directory (i - 1) / 8, so the tree is
// eight wide and a few levels deep; the files spread evenly, names of 6 to 40 characters.
bool MakeTree(const QString& root, int entries, int directories) {
    if (QDir(root).exists()) {
        return true;
    }
    const QString draft = root + QStringLiteral(".draft");
    QDir(draft).removeRecursively();
    std::vector<QString> paths{draft};
    for (int i = 1; i < directories; ++i) {
        const QString path =
            paths[(i - 1) / 8] + QStringLiteral("/dir %1 ").arg(i) + QString(i % 30, u'd');
        if (!QDir().mkpath(path)) {
            return false;
        }
        paths.push_back(path);
    }
    const int files = entries - (directories - 1);
    for (int i = 0; i < files; ++i) {
        const QByteArray path = QFile::encodeName(
            paths[i % directories] + QStringLiteral("/file-%1.").arg(i) + QString(i % 33, u'x'));
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ftruncate(fd, (i % 97) * 1031) != 0) {
            return false;
        }
        close(fd);
    }
    return QDir().rename(draft, root);
}

long Lines(const char* file) {
    FILE* in = std::fopen(file, "r");
    long lines = 0;
    for (int c; in && (c = std::fgetc(in)) != EOF;) {
        lines += c == '\n' ? 1 : 0;
    }
    if (in) {
        std::fclose(in);
    }
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int repeats = 3;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--repeats"));
        at >= 0 && at + 1 < arguments.size()) {
        repeats = arguments[at + 1].toInt();
        arguments.remove(at, 2);
    }
    QTemporaryDir scratch;
    const QString work = arguments.isEmpty() ? scratch.path() : arguments.first();
    QDir().mkpath(work);
    const std::string output =
        QFile::encodeName(work + QStringLiteral("/listing.out")).toStdString();

    std::printf("%-22s %9s %9s %7s %9s %9s\n", "tree (entries/dirs)", "find s", "quillon s",
                "ratio", "find MB", "quillon MB");
    const std::pair<int, int> sizes[] = {{20000, 1000}, {100000, 5000}};
    for (const auto& [entries, directories] : sizes) {
        const QString root = work + QStringLiteral("/tree-%1-%2").arg(entries).arg(directories);
        if (!MakeTree(root, entries, directories)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(root));
            return 1;
        }
        const std::string tree = QFile::encodeName(root).toStdString();
        // The same fields: path, name, kind, size and the three times with their fractions.
        const std::vector<std::string> find{"find", tree,      "-mindepth",
                                            "1",    "-printf", "%p\t%f\t%y\t%s\t%B+\t%A+\t%T+\n"};
        const std::vector<std::string> quillon{QUILLON_BINARY, "--listing", "--recursive",
                                               "--format",     "tsv",       tree};
        // Both see every entry: one row each (and quillon's header).
        const Measure findCheck = Spawn(find, output.c_str());
        const long findRows = Lines(output.c_str());
        const Measure quillonCheck = Spawn(quillon, output.c_str());
        const long quillonRows = Lines(output.c_str()) - 1;
        if (findCheck.status != 0 || quillonCheck.status != 0 || findRows != quillonRows ||
            findRows != entries) {
            std::fprintf(stderr, "rows differ: find %ld, quillon %ld, tree %d\n", findRows,
                         quillonRows, entries);
            return 1;
        }
        Measure bestFind{1e9, 0, 0};
        Measure bestQuillon{1e9, 0, 0};
        for (int i = 0; i < repeats; ++i) {
            const Measure f = Spawn(find, "/dev/null");
            const Measure q = Spawn(quillon, "/dev/null");
            bestFind.seconds = std::min(bestFind.seconds, f.seconds);
            bestFind.peakMb = std::max(bestFind.peakMb, f.peakMb);
            bestQuillon.seconds = std::min(bestQuillon.seconds, q.seconds);
            bestQuillon.peakMb = std::max(bestQuillon.peakMb, q.peakMb);
        }
        std::printf("%-22s %9.3f %9.3f %7.2f %9.1f %9.1f\n",
                    qPrintable(QStringLiteral("%1/%2").arg(entries).arg(directories)),
                    bestFind.seconds, bestQuillon.seconds, bestQuillon.seconds / bestFind.seconds,
                    bestFind.peakMb, bestQuillon.peakMb);
        std::fflush(stdout);
    }
    std::remove(output.c_str());
    std::printf("goal: ratio at most 0.60 at 100000/5000; peak memory the same at both sizes\n");
    return 0;
}
