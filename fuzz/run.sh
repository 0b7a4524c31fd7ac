#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets in build-fuzz with clang and runs each for the given number of
# seconds (default 20), starting from its seed corpus. New inputs found go to
# build-fuzz/corpus/<target>, crashes to build-fuzz/artifacts/. Fails when a target fails.
#   fuzz/run.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(wildcard filesize datetimetext namefilters commandline shownname terminalescape scriptjson)
fi

# Without the precompiled header: clang's names the checkout's paths, so ccache could not serve
# it, nor what is compiled with it, to another checkout.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DBUILD_TESTING=OFF -DQUILLON_BUILD_BENCH=OFF -DQUILLON_FUZZ=ON \
    -DQUILLON_PRECOMPILE_HEADERS=OFF >/dev/null
cmake --build build-fuzz --target quillon_fuzzers

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

mkdir -p build-fuzz/artifacts
# The targets run side by side, as many at once as there are cores (QUILLON_JOBS to choose
# another number): each still has a core of its own for its seconds.
jobs=${QUILLON_JOBS:-$(nproc)}
# Each leaves its exit status beside its log.
fuzz_one() {
    local target=$1 log="build-fuzz/fuzz_$1.log" rc=0
    mkdir -p "build-fuzz/corpus/$target"
    "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="build-fuzz/artifacts/$target-" \
        "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1 || rc=$?
    echo "$rc" >"$log.status"
}
running=0
for target in "${targets[@]}"; do
    echo "fuzz_$target: $seconds s"
    rm -f "build-fuzz/fuzz_$target.log.status"
    fuzz_one "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait

status=0
summary=()
for target in "${targets[@]}"; do
    log="build-fuzz/fuzz_$target.log"
    if [ "$(cat "$log.status" 2>/dev/null)" != 0 ]; then
        echo "fuzz_$target FAILED; see $log" >&2
        tail -n 40 "$log" >&2
        status=1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    summary+=("fuzz_$target: ${runs:-?} executions in $seconds s")
done
printf '%s\n' "${summary[@]}"
exit $status
