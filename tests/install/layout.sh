# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the install tests: what an installation holds, relative to its prefix, and small
# helpers to report checks.

# expected_files APP_ID: every file an installation puts under its prefix, sorted.
expected_files() {
    local id=$1 size
    {
        echo bin/quillon
        echo libexec/quillon/quillon-window
        echo "share/applications/$id.desktop"
        echo "share/kio/servicemenus/$id.desktop"
        echo "share/nemo/actions/$id.nemo_action"
        echo "share/metainfo/$id.metainfo.xml"
        for size in 16 22 24 32 48 64 128 256; do
            echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
        done
        echo "share/icons/hicolor/scalable/apps/$id.svg"
        echo share/man/man1/quillon.1.gz
        echo share/man/de/man1/quillon.1.gz
        echo share/bash-completion/completions/quillon
        echo share/zsh/vendor-completions/_quillon
    } | LC_ALL=C sort
}

failures=0
passes=0

check() {
    local what=$1
    shift
    if "$@"; then
        passes=$((passes + 1))
        echo "ok: $what"
    else
        failures=$((failures + 1))
        echo "FAIL: $what" >&2
    fi
}

# contains TEXT PATTERN: TEXT has a line matching the extended regular expression PATTERN.
contains() {
    grep -Eq -- "$2" <<<"$1"
}

# without_display PROGRAM ARGS...: runs the program as on a console with no desktop at all.
without_display() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 LANGUAGE= "$@"
}

# key_file FILE GROUP: FILE is a key file (desktop entry syntax) whose first group is GROUP:
# every other line is blank, a comment, a group header or a key with a value, and no key
# appears twice in a group.
key_file() {
    awk -v first="[$2]" '
        NR == 1 && $0 != first { print FILENAME ": first group is not " first; bad = 1 }
        /^[[:space:]]*(#|$)/ { next }
        /^\[[^]]+\]$/ { group = $0; if (seen[group]++) { print FILENAME ": " group " twice"; bad = 1 } next }
        /^[A-Za-z0-9-]+(\[[^]]+\])?[[:space:]]*=/ {
            key = $0; sub(/[[:space:]]*=.*/, "", key)
            if (keys[group, key]++) { print FILENAME ": " key " twice in " group; bad = 1 }
            next
        }
        { print FILENAME ":" NR ": not a key file line: " $0; bad = 1 }
        END { exit bad }' "$1" >&2
}

finish() {
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}
