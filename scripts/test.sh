#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build-test
# Each test sets QT_QPA_PLATFORM=offscreen itself; no display is needed.
ctest --test-dir build-test --output-on-failure --timeout 600 "$@"
