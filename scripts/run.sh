#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running need, builds a Release and starts Quillon.
set -euo pipefail
cd "$(dirname "$0")/.."

# Said before anything is installed or built: the window needs a desktop.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: start Quillon on a desktop, or without one as:" \
        "xvfb-run -a scripts/run.sh (from the packages xvfb and xauth)" >&2
    exit 1
fi

scripts/deps.sh build
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release --target quillon
exec build-release/quillon "$@"
