// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Makes the calling process see every file system as vfat or NFS see themselves: without unnamed
// temporary files. Opening with O_TMPFILE then fails with EOPNOTSUPP, as those file systems
// answer; everything else is left as it is. Meant for a child process before it runs the
// program (QProcess::setChildProcessModifier); the filter cannot be removed again.

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <iterator>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

namespace quillon::testing {

// False where the filter could not be installed.
inline bool ForbidUnnamedFiles() {
    // The kernel's own flag bit; O_TMPFILE also carries O_DIRECTORY.
    constexpr unsigned kTmpFileBit = 020000000;
    constexpr unsigned kRefused = SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA);
    const auto flagsOf = [](int argument) {
        return static_cast<unsigned>(offsetof(seccomp_data, args) + argument * sizeof(__u64));
    };
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 2),
        // openat(dirfd, path, flags, mode): the flags are the third argument.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flagsOf(2)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kTmpFileBit, 4, 3),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_open, 0, 2),
        // open(path, flags, mode): the second.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flagsOf(1)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kTmpFileBit, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, kRefused),
    };
    sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

} // namespace quillon::testing
