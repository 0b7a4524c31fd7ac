#!/usr/bin/env bash
# Installs what is missing, builds a Release and starts Quillon.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DQUILLON_BUILD_BENCH=OFF >/dev/null
cmake --build build-release --target quillon

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: start Quillon on a desktop, or without one as: xvfb-run -a scripts/run.sh" >&2
    exit 1
fi
exec build-release/quillon "$@"
