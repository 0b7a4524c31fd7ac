// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The recursive listing in every format against find: the same tree, the same fields, the same
// run, with TZ set (the headline) and unset, and against the floors (one statx per entry, and
// the names alone, down the whole tree). See bench/README.md.

#include "benchrun.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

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

struct Side {
    const char* name;
    std::vector<std::string> arguments;
    bench::Zone zone;
    bench::Run best;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int repeats = 3;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--repeats"));
        at >= 0 && at + 1 < arguments.size()) {
        repeats = std::max(1, arguments[at + 1].toInt());
        arguments.remove(at, 2);
    }
    // Trees made here, by entries: --sizes 20000,100000,500000.
    std::vector<int> sizes{20000, 100000};
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--sizes"));
        at >= 0 && at + 1 < arguments.size()) {
        sizes.clear();
        for (const QString& size : arguments[at + 1].split(u',')) {
            if (size.toInt() > 0) {
                sizes.push_back(size.toInt());
            }
        }
        arguments.remove(at, 2);
    }
    // Trees as they are, /usr for one: --tree PATH, again for more.
    QStringList given;
    for (qsizetype at;
         (at = arguments.indexOf(QStringLiteral("--tree"))) >= 0 && at + 1 < arguments.size();) {
        given << arguments[at + 1];
        arguments.remove(at, 2);
    }
    QTemporaryDir scratch;
    const QString work = arguments.isEmpty() ? scratch.path() : arguments.first();
    QDir().mkpath(work);
    const std::string output =
        QFile::encodeName(work + QStringLiteral("/listing.out")).toStdString();
    // A core of its own for the pinned run: the one this process may run on last.
    cpu_set_t cores;
    CPU_ZERO(&cores);
    sched_getaffinity(0, sizeof cores, &cores);
    int lastCore = 0;
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        lastCore = CPU_ISSET(core, &cores) ? core : lastCore;
    }

    std::vector<QString> trees;
    for (const int entries : sizes) {
        // Twenty entries to a directory, eight sub-directories to a directory.
        const int directories = std::max(1, entries / 20);
        const QString root = work + QStringLiteral("/tree-%1-%2").arg(entries).arg(directories);
        if (!MakeTree(root, entries, directories)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(root));
            return 1;
        }
        trees.push_back(root);
    }
    for (const QString& tree : given) {
        trees.push_back(tree);
    }
    std::printf("Best of %d runs, ms; peak memory the highest, MB. TZ set is TZ=%s. Ratios to find "
                "with TZ set (the headline), with TZ unset, to the floor (readdir and one statx "
                "per entry down the tree) and to the walk of the names alone.\n",
                repeats, bench::MachineZone().c_str());
    for (const QString& root : trees) {
        const std::string tree = QFile::encodeName(root).toStdString();
        // The same fields: path, name, kind, size and the three times with their fractions.
        const std::vector<std::string> find{"find", tree,      "-mindepth",
                                            "1",    "-printf", "%p\t%f\t%y\t%s\t%B+\t%A+\t%T+\n"};
        const auto quillon = [&](const char* format) {
            return std::vector<std::string>{QUILLON_BINARY, "--listing", "--recursive",
                                            "--format",     format,      tree};
        };
        // The text listing with every field a line can show, as the window's run.
        const std::vector<std::string> text{QUILLON_BINARY,  "--listing",  "--recursive",
                                            "--path-header", "--size",     "--created",
                                            "--accessed",    "--modified", tree};
        std::vector<std::string> pinned{"taskset", "-c", std::to_string(lastCore)};
        pinned.insert(pinned.end(), text.begin(), text.end());
        std::vector<Side> sides{
            {"find TZ set", find, bench::Zone::Set, {}},
            {"find TZ unset", find, bench::Zone::Unset, {}},
            {"floor", {QUILLON_FLOOR, "--floor-tree", tree}, bench::Zone::Set, {}},
            {"names alone", {QUILLON_FLOOR, "--names-tree", tree}, bench::Zone::Set, {}},
            {"text TZ set", text, bench::Zone::Set, {}},
            {"text TZ unset", text, bench::Zone::Unset, {}},
            {"text, one core", pinned, bench::Zone::Set, {}},
            {"text, names only",
             {QUILLON_BINARY, "--listing", "--recursive", tree},
             bench::Zone::Set,
             {}},
            {"tsv TZ set", quillon("tsv"), bench::Zone::Set, {}},
            {"csv TZ set", quillon("csv"), bench::Zone::Set, {}},
            {"json TZ set", quillon("json"), bench::Zone::Set, {}},
            {"json TZ unset", quillon("json"), bench::Zone::Unset, {}},
        };
        // find and every format see every entry: one row each (and quillon's header).
        const bench::Run findCheck = bench::Spawn(find, bench::Zone::Set, output.c_str());
        const long findRows = Lines(output.c_str());
        const bench::Run tsvCheck = bench::Spawn(quillon("tsv"), bench::Zone::Set, output.c_str());
        const long tsvRows = Lines(output.c_str()) - 1;
        const bench::Run jsonCheck =
            bench::Spawn(quillon("json"), bench::Zone::Set, output.c_str());
        const long jsonRows = Lines(output.c_str());
        // find leaves out what it cannot enter and says so; the listing names it; both end
        // with a failure there, so the rows are compared only on a tree read whole.
        if (findCheck.ok &&
            (!tsvCheck.ok || !jsonCheck.ok || findRows != tsvRows || findRows != jsonRows)) {
            std::fprintf(stderr, "rows differ: find %ld, tsv %ld, json %ld\n", findRows, tsvRows,
                         jsonRows);
            return 1;
        }
        for (int i = 0; i < repeats; ++i) {
            for (Side& side : sides) {
                side.best.Keep(bench::Spawn(side.arguments, side.zone));
            }
        }
        const bench::Run& findSet = sides[0].best;
        const bench::Run& findUnset = sides[1].best;
        const bench::Run& floor = sides[2].best;
        const bench::Run& names = sides[3].best;
        std::printf("\n%s, %ld entries%s\n", tree.c_str(), findRows,
                    findCheck.ok ? "" : " (find met entries it could not read)");
        std::printf("  %-16s %9s %8s %8s %7s %7s %8s\n", "side", "ms", "/find TZ", "/find",
                    "/floor", "/names", "peak MB");
        for (const Side& side : sides) {
            std::printf("  %-16s %9.0f %8.2f %8.2f %7.2f %7.2f %8.1f\n", side.name, side.best.ms,
                        side.best.ms / findSet.ms, side.best.ms / findUnset.ms,
                        side.best.ms / floor.ms, side.best.ms / names.ms, side.best.Mb());
        }
        std::printf("  text / csv %.2f, json / csv %.2f\n", sides[4].best.ms / sides[9].best.ms,
                    sides[10].best.ms / sides[9].best.ms);
        std::fflush(stdout);
    }
    std::remove(output.c_str());
    std::printf("\nthis machine: %u cores to run on\n", std::thread::hardware_concurrency());
    return 0;
}
