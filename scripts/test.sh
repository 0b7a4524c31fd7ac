#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks the code's style, builds everything (a warning is an error)
# and runs every test headless; then the same tests once more built with AddressSanitizer,
# LeakSanitizer and UBSan (build-asan), the tests that run a second thread built with
# ThreadSanitizer (build-tsan), and each fuzz target for a few seconds (build-fuzz). Every stage
# must pass.
#
# Tests run side by side, as many at once as the machine has cores; QUILLON_JOBS sets another
# number, for the builds too. Tests that must not run beside each other hold a lock
# (tests/CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${QUILLON_JOBS:-$(nproc)}
if [ -n "${QUILLON_JOBS:-}" ]; then
    export CMAKE_BUILD_PARALLEL_LEVEL=$QUILLON_JOBS
fi
export QUILLON_JOBS=$jobs

scripts/deps.sh build test package fuzz
# The code is kept in the repository's style (.clang-format); a file that drifts stops the run.
find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror
# A warning stops the build.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-test
# Each test sets QT_QPA_PLATFORM=offscreen itself; no display is needed.
ctest --test-dir build-test --output-on-failure --timeout 600 -j "$jobs" "$@"

# Sanitizers: a fault, a leak of our own or undefined behaviour ends the test that meets it.
# Qt and the libraries below it are not instrumented; their known leaks are listed in
# tests/lsan.supp.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON \
    -DQUILLON_BUILD_BENCH=OFF -DQUILLON_SANITIZE=ON >/dev/null
cmake --build build-asan
ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1" \
    UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    ctest --test-dir build-asan --output-on-failure --timeout 900 -j "$jobs" "$@"

# ThreadSanitizer: only the tests that run a second thread (the listing reader, the structure
# copy and the listing without a window, which run it; the save dialog's reading; the file
# list's reading; the metadata requests in flight), and only their targets are built. A data race, or a lock taken in two
# orders, ends the test that meets it.
threaded='tst_listingreader|tst_structurecopy|tst_headless|tst_savedialog|tst_entryrequests|tst_requestcounts|tst_filelistreader|tst_filelist|tst_navigation|tst_slowstorage|tst_windowlisting'
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DQUILLON_BUILD_BENCH=OFF -DQUILLON_SANITIZE_THREAD=ON >/dev/null
cmake --build build-tsan --target ${threaded//|/ }
# die_after_fork=0: the listing tests start the program with QProcess, which forks a process that
# already runs QtTest's watchdog thread and execs at once.
TSAN_OPTIONS="halt_on_error=1:die_after_fork=0:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp" \
    ctest --test-dir build-tsan --output-on-failure --timeout 900 -j "$jobs" -R "^(${threaded})\$" "$@"

fuzz/run.sh "${QUILLON_FUZZ_SECONDS:-15}"
