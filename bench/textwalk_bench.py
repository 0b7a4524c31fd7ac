#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later
"""The recursive text listing against the records of the same walk and against find, in one run.

  textwalk_bench.py QUILLON [WORK] [--before OLD_QUILLON] [--repeats N] [--only TREE]

Makes (once, under WORK; default /tmp/quillon-textwalk-bench) a tree of 500,000 entries: 25,000
folders, eight sub-folders to a folder, 19 sparse files each, names of 6 to 40 characters. For
it and for /usr it runs, each to /dev/null and each with TZ set (TZ=:/etc/localtime, the
machine's zone read once) and unset: quillon --listing --recursive as text (no fields, and with
--size --created --accessed --modified), as CSV and as JSON Lines; find -printf with the same
fields as the CSV; and find's names-only walk (-fprint /dev/null: no metadata asked beyond what
the directory read tells), the floor of any walk. With --before, an older build of quillon runs
the text rows too, in turn with the new one. The best of N runs (3) counts, by cpu time (user
plus system, steadier than wall time on a busy machine) and wall time; peak memory (GNU time's
%M, so /usr/bin/time is needed) is the highest of the runs. Prints a Markdown table: each row's times, its ratio to CSV, to find -printf
with the same TZ and to the floor.
"""

import os
import random
import subprocess
import sys
import tempfile
import time

FIND_FIELDS = "%p\t%f\t%y\t%s\t%B+\t%A+\t%T+\n"
FIELDS = ["--size", "--created", "--accessed", "--modified"]


def make_tree(top):
    if os.path.isdir(top):
        return
    random.seed(11)
    letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_"
    partial = top + ".partial"
    if os.path.isdir(partial):
        subprocess.run(["rm", "-rf", partial], check=True)
    os.makedirs(partial)
    folders = [partial]
    made = 1
    # Breadth first: each folder gets eight sub-folders until there are 25,000.
    index = 0
    while made < 25_000:
        for child in range(8):
            if made >= 25_000:
                break
            path = os.path.join(folders[index], "dir-%d-%s" % (child, "x" * random.randint(1, 30)))
            os.mkdir(path)
            folders.append(path)
            made += 1
        index += 1
    for folder in folders:
        for number in range(19):
            name = "".join(random.choice(letters) for _ in range(random.randint(2, 36)))
            fd = os.open(os.path.join(folder, "%02d-%s.dat" % (number, name)),
                         os.O_CREAT | os.O_WRONLY, 0o644)
            os.ftruncate(fd, random.randint(0, 5_000_000))
            os.close(fd)
    os.rename(partial, top)


def timed(command, tz):
    """Wall seconds, cpu seconds and peak resident MB of one run."""
    env = dict(os.environ)
    if tz:
        env["TZ"] = ":/etc/localtime"
    else:
        env.pop("TZ", None)
    # The peak as GNU time reports it: a child's own ru_maxrss would count this Python's
    # memory, which a forked child holds until it starts the program.
    with tempfile.NamedTemporaryFile("r") as peak:
        started = time.monotonic()
        process = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", peak.name, *command],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        _, _, usage = os.wait4(process.pid, 0)
        wall = time.monotonic() - started
        return wall, usage.ru_utime + usage.ru_stime, int(peak.read().split()[-1]) / 1024


def main():
    args = sys.argv[1:]
    repeats = 3
    only = None
    before = None
    for flag in ("--repeats", "--only", "--before"):
        if flag in args:
            at = args.index(flag)
            value = args[at + 1]
            del args[at:at + 2]
            if flag == "--repeats":
                repeats = int(value)
            elif flag == "--only":
                only = value
            else:
                before = os.path.abspath(value)
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    quillon = os.path.abspath(args[0])
    work = args[1] if len(args) > 1 else "/tmp/quillon-textwalk-bench"
    os.makedirs(work, exist_ok=True)
    tree = os.path.join(work, "tree-500k")
    trees = [t for t in (tree, "/usr") if only is None or t == only]
    if tree in trees:
        make_tree(tree)

    def listing(program, *extra):
        return [program, "--listing", "--recursive", *extra]

    print("| Tree | Entries | TZ | Run | wall s | cpu s | peak MB | cpu/CSV | wall/find | cpu/find | wall/floor |")
    print("|---|---:|---|---|---:|---:|---:|---:|---:|---:|---:|")
    for top in trees:
        entries = int(subprocess.run(["sh", "-c", "find \"$0\" -mindepth 1 | wc -l", top],
                                     capture_output=True, text=True).stdout)
        # The first reads of a tree bring its directories into the cache.
        subprocess.run(["find", top, "-mindepth", "1", "-printf", FIND_FIELDS],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for tz in (True, False):
            rows = [
                ("floor: find names only", ["find", top, "-mindepth", "1", "-fprint", "/dev/null"]),
                ("find -printf", ["find", top, "-mindepth", "1", "-printf", FIND_FIELDS]),
                ("csv", listing(quillon, "--format", "csv", top)),
                ("json", listing(quillon, "--format", "json", top)),
                ("text", listing(quillon, top)),
                ("text, four fields", listing(quillon, *FIELDS, top)),
            ]
            if before:
                rows += [
                    ("text (before)", listing(before, top)),
                    ("text, four fields (before)", listing(before, *FIELDS, top)),
                    ("csv (before)", listing(before, "--format", "csv", top)),
                ]
            results = {name: [] for name, _ in rows}
            # In turns, so that a busy moment of the machine falls on every row alike.
            for _ in range(repeats):
                for name, command in rows:
                    results[name].append(timed(command, tz))
            best = {name: (min(r[0] for r in runs), min(r[1] for r in runs),
                           max(r[2] for r in runs)) for name, runs in results.items()}
            csv = best["csv"]
            find = best["find -printf"]
            floor = best["floor: find names only"]
            for name, _ in rows:
                wall, cpu, peak = best[name]
                print("| %s | %d | %s | %s | %.3f | %.3f | %.1f | %.2f | %.2f | %.2f | %.2f |" % (
                    top if top == "/usr" else "500,000 in 25,000 folders", entries,
                    "set" if tz else "unset", name, wall, cpu, peak, cpu / csv[1],
                    wall / find[0], cpu / find[1], wall / floor[0]))
            sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
