#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless; then the same tests
# once more built with AddressSanitizer, LeakSanitizer and UBSan (build-asan), and each fuzz
# target for a few seconds (build-fuzz). Every stage must pass.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build test package fuzz
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build-test
# Each test sets QT_QPA_PLATFORM=offscreen itself; no display is needed.
ctest --test-dir build-test --output-on-failure --timeout 600 "$@"

# Sanitizers: a fault, a leak of our own or undefined behaviour ends the test that meets it.
# Qt and the libraries below it are not instrumented; their known leaks are listed in
# tests/lsan.supp.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON \
    -DQUILLON_BUILD_BENCH=OFF -DQUILLON_SANITIZE=ON >/dev/null
cmake --build build-asan
ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1" \
    UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    ctest --test-dir build-asan --output-on-failure --timeout 900 "$@"

fuzz/run.sh "${QUILLON_FUZZ_SECONDS:-15}"
