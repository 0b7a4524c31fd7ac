// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start without a window: --version, --help and the listing of an empty folder,
// against ls doing the like (ls --version, ls of the same empty folder) and against the floor of
// any program's start (true), in the same run, taking turns. See bench/README.md.
//
//   start_bench [--runs N]     (default 30 runs of each, the best counts)

#include "benchrun.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    int runs = 30;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--runs"));
        at >= 0 && at + 1 < arguments.size()) {
        runs = std::max(1, arguments[at + 1].toInt());
    }
    QTemporaryDir empty;
    if (!empty.isValid()) {
        std::fprintf(stderr, "no temporary directory\n");
        return 1;
    }
    const std::string folder = QFile::encodeName(empty.path()).toStdString();
    struct Side {
        const char* name;
        std::vector<std::string> arguments;
        int peer; // the side it is measured against, -1 for a peer itself
        bench::Run best;
    };
    std::vector<Side> sides{
        {"true (the floor)", {"true"}, -1, {}},
        {"ls --version", {"ls", "--version"}, -1, {}},
        {"ls EMPTY", {"ls", "-1", "-a", "-F", folder}, -1, {}},
        {"quillon --version", {QUILLON_BINARY, "--version"}, 1, {}},
        {"quillon --help", {QUILLON_BINARY, "--help"}, 1, {}},
        {"quillon --listing EMPTY", {QUILLON_BINARY, "--listing", folder}, 2, {}},
    };
    for (int run = 0; run < runs; ++run) {
        for (Side& side : sides) {
            const bench::Run one = bench::Spawn(side.arguments, bench::Zone::Set);
            if (!one.ok) {
                std::fprintf(stderr, "%s failed\n", side.name);
                return 1;
            }
            side.best.Keep(one);
        }
    }
    std::printf("Best of %d runs each, taking turns; ms, peak memory MB; ratios to the peer (ls "
                "doing the like) and to the floor (true).\n",
                runs);
    std::printf("  %-24s %8s %7s %7s %8s\n", "side", "ms", "/peer", "/floor", "peak MB");
    for (const Side& side : sides) {
        const double peer = side.peer >= 0 ? side.best.ms / sides[side.peer].best.ms : 1.0;
        std::printf("  %-24s %8.2f %7.2f %7.2f %8.1f\n", side.name, side.best.ms, peer,
                    side.best.ms / sides[0].best.ms, side.best.Mb());
    }
    return 0;
}
