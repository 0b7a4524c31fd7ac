#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Run inside an X server (xvfb-run): starts PROGRAM in DIRECTORY, prints the class and the icon
# sizes of its main window as xwininfo and xprop read them, and ends it.
# Usage: window.sh PROGRAM DIRECTORY
set -u
cd "$2" || exit 1
QT_QPA_PLATFORM=xcb "$1" &
pid=$!
window=
for _ in $(seq 150); do
    window=$(xwininfo -root -tree 2>/dev/null | awk '/"Quillon 1\.55 - / {print $1; exit}')
    [ -n "$window" ] && break
    sleep 0.2
done
if [ -n "$window" ]; then
    xprop -id "$window" WM_CLASS _NET_WM_ICON | grep -E '^WM_CLASS|Icon \('
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
[ -n "$window" ]
