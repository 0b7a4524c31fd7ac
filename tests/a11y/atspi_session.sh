#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one AT-SPI check of the window on a display and an accessibility bus of its own:
#   atspi_session.sh QUILLON_BINARY LANGUAGE SCRIPT
# A private session bus (dbus-run-session) carries the accessibility bus, so nothing of the
# desktop the test runs on is read or disturbed. Exit status 77: the readers are not installed.
set -eu
binary=$1
language=$2
script=$3
python=/usr/bin/python3
if ! "$python" -c 'import pyatspi' 2>/dev/null || ! command -v Xvfb >/dev/null ||
    ! command -v dbus-run-session >/dev/null || ! command -v xdotool >/dev/null; then
    echo "pyatspi, Xvfb, dbus-run-session or xdotool missing: scripts/deps.sh test" >&2
    exit 77
fi
# The accessibility bus keeps its socket in the runtime directory (else in ~/.cache, shared by
# every session of the user): one of its own keeps sessions that run side by side apart. The
# script starts its own X server (atspi.Session).
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
status=0
XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$python" "$script" "$binary" "$language" ||
    status=$?
exit $status
