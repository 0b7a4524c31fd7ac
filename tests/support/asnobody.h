// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Runs a piece of a test as the unprivileged user nobody, where the suite runs as root: in a
// child process that has given up root for good. The child's answer is a number.

#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillon::testing {

inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;

// Whether the test runs as root, and so can become nobody.
inline bool CanBecomeNobody() {
    return ::geteuid() == 0;
}

// Gives up root in the process that calls it: for a child process, before it does anything.
inline bool BecomeNobody() {
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kNoGroup, kNoGroup, kNoGroup) == 0 &&
           ::setresuid(kNobody, kNobody, kNobody) == 0;
}

// The number run answers as nobody; -1 where the child could not be set up.
inline int AsNobody(const std::function<int()>& run) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const int number = BecomeNobody() ? run() : -1;
        const bool sent = ::write(channel[1], &number, sizeof number) == sizeof number;
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    int number = -1;
    if (child < 0 || ::read(channel[0], &number, sizeof number) != sizeof number) {
        number = -1;
    }
    ::close(channel[0]);
    if (child > 0) {
        ::waitpid(child, nullptr, 0);
    }
    return number;
}

} // namespace quillon::testing
