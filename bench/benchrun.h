// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the benches share: a program run as a child with its output thrown away, its wall time
// and peak memory; the time zone setting it runs under; and the floors, the least any listing
// of a directory must do (a plain readdir and one statx per entry), run as a program of their
// own (listing_floor, no Qt) so that each pays a process start as the program does, no more.

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct Run {
    double ms = 1e300;
    long peakKb = 0;
    bool ok = false;

    // The best time and the highest peak of several runs.
    void Keep(const Run& run) {
        ms = std::min(ms, run.ms);
        peakKb = std::max(peakKb, run.peakKb);
        ok = run.ok;
    }
    double Mb() const { return static_cast<double>(peakKb) / 1024.0; }
};

// The time zone a child runs under. find and the C library look at /etc/localtime again for
// every time they turn into text while TZ is unset, about three file status calls per stamp;
// with TZ set to a zone's name they read it once. Set is the fast configuration and the
// headline; unset is how many users run a command.
enum class Zone { Set, Unset };

inline const char* ZoneName(Zone zone) {
    return zone == Zone::Set ? "TZ set" : "TZ unset";
}

// The machine's own zone by name, so that a child with TZ set writes the same times as one
// without: from /etc/timezone, else from where /etc/localtime points, else UTC.
inline std::string MachineZone() {
    std::ifstream named("/etc/timezone");
    std::string zone;
    if (named && std::getline(named, zone) && !zone.empty()) {
        return zone;
    }
    char target[4096];
    const ssize_t length = readlink("/etc/localtime", target, sizeof target - 1);
    if (length > 0) {
        target[length] = '\0';
        if (const char* at = std::strstr(target, "zoneinfo/")) {
            return at + std::strlen("zoneinfo/");
        }
    }
    return "UTC";
}

// Runs arguments with standard output to out (replaced), TZ as zone tells; wall time and peak.
inline Run Spawn(const std::vector<std::string>& arguments, Zone zone,
                 const char* out = "/dev/null") {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, "TZ=", 3) != 0) {
            variables.emplace_back(*variable);
        }
    }
    if (zone == Zone::Set) {
        variables.push_back("TZ=" + MachineZone());
    }
    std::vector<char*> environment;
    for (std::string& variable : variables) {
        environment.push_back(variable.data());
    }
    environment.push_back(nullptr);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    // fork, not posix_spawn: a child made by vfork shares the bench's memory until it starts
    // the program, and its peak would count the bench's resident pages. A forked child takes
    // only the bench's own written pages along (libraries are not copied), a few MB at most,
    // and fewer once the heap the bench freed is given back.
    malloc_trim(0);
    const int outFd = open(out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (outFd < 0) {
        return {};
    }
    Run run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outFd, 1);
        execvpe(argv[0], argv.data(), environment.data());
        _exit(127);
    }
    close(outFd);
    if (pid < 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return run;
    }
    run.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.peakKb = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Reads the directory at dirFd (which it closes): one statx per entry with the fields of a file
// line where stat is set, and into sub-directories where recursive is set. Counts the entries.
inline long long ReadFloor(int dirFd, bool stat, bool recursive) {
    DIR* dir = fdopendir(dirFd);
    if (!dir) {
        close(dirFd);
        return 0;
    }
    long long entries = 0;
    std::vector<std::string> below;
    while (const dirent* item = readdir(dir)) {
        if (item->d_name[0] == '.' &&
            (item->d_name[1] == '\0' || (item->d_name[1] == '.' && item->d_name[2] == '\0'))) {
            continue;
        }
        ++entries;
        bool isDirectory = item->d_type == DT_DIR;
        if (stat) {
            struct statx status {};
            if (statx(dirfd(dir), item->d_name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                      STATX_BASIC_STATS | STATX_BTIME, &status) == 0) {
                isDirectory = S_ISDIR(status.stx_mode);
            }
        } else if (item->d_type == DT_UNKNOWN) {
            struct stat status {};
            isDirectory = fstatat(dirfd(dir), item->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISDIR(status.st_mode);
        }
        if (recursive && isDirectory) {
            below.emplace_back(item->d_name);
        }
    }
    for (const std::string& name : below) {
        const int fd = openat(dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            entries += ReadFloor(fd, stat, recursive);
        }
    }
    closedir(dir);
    return entries;
}

// The floors as listing_floor's work: "--floor DIR" (readdir and one statx per entry),
// "--floor-tree DIR" (the same down the whole tree) and "--names-tree DIR" (the names alone,
// down the whole tree). Returns -1 where argv asks for none of them.
inline int FloorChild(int argc, char** argv) {
    if (argc != 3) {
        return -1;
    }
    const bool one = std::strcmp(argv[1], "--floor") == 0;
    const bool tree = std::strcmp(argv[1], "--floor-tree") == 0;
    const bool names = std::strcmp(argv[1], "--names-tree") == 0;
    if (!one && !tree && !names) {
        return -1;
    }
    const int fd = open(argv[2], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        std::perror(argv[2]);
        return 1;
    }
    std::printf("%lld\n", ReadFloor(fd, !names, !one));
    return 0;
}

#ifdef QUILLON_FLOOR
// The floors, run as the program listing_floor, which loads no Qt.
inline Run Floor(const std::string& directory, const char* which = "--floor",
                 const char* out = "/dev/null") {
    return Spawn({QUILLON_FLOOR, which, directory}, Zone::Set, out);
}
#endif

} // namespace bench
