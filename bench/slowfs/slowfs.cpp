// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// slowfs: a read-only FUSE passthrough that makes every request slow, as a network share is.
//
//   slowfs SOURCE MOUNTPOINT [--delay-us=N] [--hide-kinds] [--fail=TEXT] [--serial] [--hang=NAME]
//          [--serial-dirops]
//          [FUSE options, e.g. -f]
//
// Every request but those on the counter file waits N microseconds (1000 unless told) before it
// is served, on one of many threads, so that requests sent together overlap as they do on a
// server; --serial serves one request at a time instead, as a share that takes one request
// after the other does. --hide-kinds reads the directories without their entries' kinds
// (DT_UNKNOWN), as several FUSE and network file systems do. --fail=TEXT answers every look-up
// of an entry whose name holds TEXT with an I/O error, as a failing disk or share does, though
// the directory still names it. --hang=NAME never answers a lookup of an entry of that name
// (until the file system is unmounted), as a server that has gone away mid-request. The kernel
// is told to keep nothing: every lookup
// of a name goes to the file system again, and so one metadata request of a program (stat,
// statx, access) costs one request here, plus the access check for access.
//
// How many requests of each kind were served is read from /.slowfs-requests below the mount
// point, a file that no directory shows and whose own requests are neither counted nor slowed:
// one line per kind, "lookup 123". A program compares two readings around what it measures.
// The line "most-at-once N" tells the most requests served at the same moment since the mount:
// how many the kernel let through side by side. --serial-dirops does not ask the kernel for
// directory operations side by side, so it sends the lookups in one directory one at a time.
#define FUSE_USE_VERSION 312

#include <fuse.h>
#include <fuse_lowlevel.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* kCounterPath = "/.slowfs-requests";

struct Settings {
    const char* source = nullptr;
    unsigned delayMicroseconds = 1000;
    int hideKinds = 0;
    const char* fail = nullptr;
    int serial = 0;
    const char* hang = nullptr;
    int serialDirops = 0;
};

Settings g_settings;
int g_sourceFd = -1;
std::mutex g_serial;
// Set as the file system goes: a lookup held up lets go then.
std::atomic<bool> g_ending{false};

// What the kernel asked for, by kind. A high-level FUSE file system hears a lookup and a getattr
// as the same call: "lookup" counts both, one per stat of a name while nothing is cached.
// "hang" counts the lookups held up for good.
enum class Kind { Lookup, Access, Readlink, Opendir, Readdir, Open, Read, Statfs, Hang, Count };
constexpr int KindCount = static_cast<int>(Kind::Count);
constexpr const char* kKindNames[KindCount] = {"lookup", "access", "readlink", "opendir", "readdir",
                                               "open",   "read",   "statfs",   "hang"};
std::atomic<unsigned long long> g_counts[KindCount];
std::atomic<unsigned> g_atOnce{0};
std::atomic<unsigned> g_mostAtOnce{0};

void Serve(Kind kind) {
    g_counts[static_cast<int>(kind)].fetch_add(1, std::memory_order_relaxed);
    std::unique_lock<std::mutex> one;
    if (g_settings.serial) {
        one = std::unique_lock<std::mutex>(g_serial);
    }
    const unsigned now = g_atOnce.fetch_add(1) + 1;
    unsigned most = g_mostAtOnce.load();
    while (now > most && !g_mostAtOnce.compare_exchange_weak(most, now)) {
    }
    if (g_settings.delayMicroseconds > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(g_settings.delayMicroseconds));
    }
    g_atOnce.fetch_sub(1);
}

// Whether the path's last part is the name whose lookups never answer.
bool HangsOn(const char* path) {
    if (!g_settings.hang) {
        return false;
    }
    const char* slash = std::strrchr(path, '/');
    return std::strcmp(slash ? slash + 1 : path, g_settings.hang) == 0;
}

int HangUntilEnd() {
    g_counts[static_cast<int>(Kind::Hang)].fetch_add(1, std::memory_order_relaxed);
    while (!g_ending.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -EIO;
}

bool IsCounter(const char* path) {
    return std::strcmp(path, kCounterPath) == 0;
}

std::string CounterText() {
    std::string text;
    for (int kind = 0; kind < KindCount; ++kind) {
        text += kKindNames[kind];
        text += ' ';
        text += std::to_string(g_counts[kind].load());
        text += '\n';
    }
    text += "most-at-once " + std::to_string(g_mostAtOnce.load()) + '\n';
    return text;
}

// The path below the source: "." for the root, else without its leading "/".
const char* Relative(const char* path) {
    return path[1] == '\0' ? "." : path + 1;
}

void* Init(fuse_conn_info* conn, fuse_config* config) {
    // Each name looked up anew every time, as on a share whose other clients change it.
    config->entry_timeout = 0;
    config->negative_timeout = 0;
    // The attributes come with each lookup; kept for a moment they spare a second request
    // for the same stat, as a network client's attribute cache does.
    config->attr_timeout = 1;
    config->use_ino = 1;
    config->direct_io = 0;
    // Plain directory reads: entries with their kinds at most, never their attributes.
    conn->want &= ~FUSE_CAP_READDIRPLUS;
    // Lookups in one directory served side by side, as a server does; without it the kernel
    // sends them one at a time whatever the client does. (With libfuse 3.14 the INIT answer
    // leaves it out even so, as `slowfs -d` shows: a name unseen since the mount is still
    // looked up one at a time; once seen, its lookups run side by side.)
    if ((conn->capable & FUSE_CAP_PARALLEL_DIROPS) && !g_settings.serialDirops) {
        conn->want |= FUSE_CAP_PARALLEL_DIROPS;
    } else {
        conn->want &= ~FUSE_CAP_PARALLEL_DIROPS;
    }
    return nullptr;
}

int GetAttr(const char* path, struct stat* status, fuse_file_info*) {
    if (IsCounter(path)) {
        std::memset(status, 0, sizeof *status);
        status->st_mode = S_IFREG | 0444;
        status->st_nlink = 1;
        status->st_size = 4096;
        return 0;
    }
    if (HangsOn(path)) {
        return HangUntilEnd();
    }
    Serve(Kind::Lookup);
    if (g_settings.fail && std::strstr(std::strrchr(path, '/'), g_settings.fail)) {
        return -EIO;
    }
    return fstatat(g_sourceFd, Relative(path), status, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : -errno;
}

int Access(const char* path, int mask) {
    if (IsCounter(path)) {
        return 0;
    }
    Serve(Kind::Access);
    return faccessat(g_sourceFd, Relative(path), mask, AT_EACCESS) == 0 ? 0 : -errno;
}

int ReadLink(const char* path, char* buffer, std::size_t size) {
    Serve(Kind::Readlink);
    const ssize_t length = readlinkat(g_sourceFd, Relative(path), buffer, size - 1);
    if (length < 0) {
        return -errno;
    }
    buffer[length] = '\0';
    return 0;
}

int OpenDir(const char* path, fuse_file_info* info) {
    Serve(Kind::Opendir);
    const int fd = openat(g_sourceFd, Relative(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return -errno;
    }
    DIR* dir = fdopendir(fd);
    if (!dir) {
        const int error = errno;
        close(fd);
        return -error;
    }
    info->fh = reinterpret_cast<std::uintptr_t>(dir);
    return 0;
}

int ReadDir(const char*, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info* info,
            fuse_readdir_flags) {
    Serve(Kind::Readdir);
    DIR* dir = reinterpret_cast<DIR*>(info->fh);
    rewinddir(dir);
    for (;;) {
        errno = 0;
        const dirent* item = readdir(dir);
        if (!item) {
            return errno == 0 ? 0 : -errno;
        }
        struct stat status {};
        status.st_ino = item->d_ino;
        if (!g_settings.hideKinds) {
            status.st_mode = static_cast<mode_t>(DTTOIF(item->d_type));
        }
        // The whole directory in one answer: offsets are not kept.
        if (fill(buffer, item->d_name, &status, 0, static_cast<fuse_fill_dir_flags>(0)) != 0) {
            return 0;
        }
    }
}

int ReleaseDir(const char*, fuse_file_info* info) {
    closedir(reinterpret_cast<DIR*>(info->fh));
    return 0;
}

int Open(const char* path, fuse_file_info* info) {
    if (IsCounter(path)) {
        // Read anew at each opening.
        info->direct_io = 1;
        info->fh = 0;
        return 0;
    }
    Serve(Kind::Open);
    if ((info->flags & O_ACCMODE) != O_RDONLY) {
        return -EROFS;
    }
    const int fd = openat(g_sourceFd, Relative(path), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -errno;
    }
    info->fh = static_cast<std::uint64_t>(fd) + 1;
    return 0;
}

int Read(const char* path, char* buffer, std::size_t size, off_t offset, fuse_file_info* info) {
    if (IsCounter(path)) {
        const std::string text = CounterText();
        if (offset >= static_cast<off_t>(text.size())) {
            return 0;
        }
        const std::size_t count = std::min(size, text.size() - static_cast<std::size_t>(offset));
        std::memcpy(buffer, text.data() + offset, count);
        return static_cast<int>(count);
    }
    Serve(Kind::Read);
    const ssize_t count = pread(static_cast<int>(info->fh - 1), buffer, size, offset);
    return count < 0 ? -errno : static_cast<int>(count);
}

int Release(const char*, fuse_file_info* info) {
    if (info->fh != 0) {
        close(static_cast<int>(info->fh - 1));
    }
    return 0;
}

int StatFs(const char*, struct statvfs* status) {
    Serve(Kind::Statfs);
    return fstatvfs(g_sourceFd, status) == 0 ? 0 : -errno;
}

enum OptionKey { kHelp };

const fuse_opt kOptions[] = {
    {"--delay-us=%u", offsetof(Settings, delayMicroseconds), 0},
    {"--hide-kinds", offsetof(Settings, hideKinds), 1},
    {"--fail=%s", offsetof(Settings, fail), 0},
    {"--serial", offsetof(Settings, serial), 1},
    {"--hang=%s", offsetof(Settings, hang), 0},
    {"--serial-dirops", offsetof(Settings, serialDirops), 1},
    FUSE_OPT_KEY("-h", kHelp),
    FUSE_OPT_KEY("--help", kHelp),
    FUSE_OPT_END,
};

int TakeOption(void* data, const char* argument, int key, fuse_args*) {
    auto* settings = static_cast<Settings*>(data);
    if (key == kHelp) {
        std::fputs("usage: slowfs SOURCE MOUNTPOINT [--delay-us=N] [--hide-kinds] [--fail=TEXT] "
                   "[--serial] [--hang=NAME] [--serial-dirops] [-f]\n",
                   stdout);
        std::exit(0);
    }
    if (key == FUSE_OPT_KEY_NONOPT && !settings->source) {
        settings->source = argument;
        return 0;
    }
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    fuse_args args = FUSE_ARGS_INIT(argc, argv);
    if (fuse_opt_parse(&args, &g_settings, kOptions, TakeOption) != 0 || !g_settings.source) {
        std::fputs("usage: slowfs SOURCE MOUNTPOINT [--delay-us=N] [--hide-kinds] [--fail=TEXT] "
                   "[--serial] [--hang=NAME] [--serial-dirops] [-f]\n",
                   stderr);
        return 2;
    }
    g_sourceFd = open(g_settings.source, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (g_sourceFd < 0) {
        std::perror(g_settings.source);
        return 1;
    }
    fuse_opt_add_arg(&args, "-oro");
    fuse_operations operations{};
    operations.init = Init;
    operations.getattr = GetAttr;
    operations.access = Access;
    operations.readlink = ReadLink;
    operations.opendir = OpenDir;
    operations.readdir = ReadDir;
    operations.releasedir = ReleaseDir;
    operations.open = Open;
    operations.read = Read;
    operations.release = Release;
    operations.statfs = StatFs;
    fuse_cmdline_opts options{};
    if (fuse_parse_cmdline(&args, &options) != 0 || !options.mountpoint) {
        std::fputs("slowfs: no mount point\n", stderr);
        return 2;
    }
    fuse* fs = fuse_new(&args, &operations, sizeof operations, nullptr);
    int status = 1;
    if (fs && fuse_mount(fs, options.mountpoint) == 0) {
        if (fuse_daemonize(options.foreground) == 0 &&
            fuse_set_signal_handlers(fuse_get_session(fs)) == 0) {
            // Enough threads that every request a client sends at once is served at once, as
            // a server does.
            fuse_loop_config* loop = fuse_loop_cfg_create();
            fuse_loop_cfg_set_max_threads(loop, 256);
            fuse_loop_cfg_set_idle_threads(loop, 64);
            // A lookup held up lets go once the loop is told to end, so that the loop can.
            std::thread watch([session = fuse_get_session(fs)] {
                while (!fuse_session_exited(session)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                g_ending.store(true);
            });
            status = fuse_loop_mt(fs, loop) == 0 ? 0 : 1;
            fuse_session_exit(fuse_get_session(fs));
            watch.join();
            fuse_loop_cfg_destroy(loop);
            fuse_remove_signal_handlers(fuse_get_session(fs));
        }
        fuse_unmount(fs);
    }
    if (fs) {
        fuse_destroy(fs);
    }
    std::free(options.mountpoint);
    fuse_opt_free_args(&args);
    return status;
}
