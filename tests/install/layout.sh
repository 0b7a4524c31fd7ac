# Sourced by the install tests: what an installation holds, relative to its prefix, and small
# helpers to report checks.

# expected_files APP_ID: every file an installation puts under its prefix, sorted.
expected_files() {
    local id=$1 size
    {
        echo bin/quillon
        echo "share/applications/$id.desktop"
        echo "share/metainfo/$id.metainfo.xml"
        for size in 16 22 24 32 48 64 128 256; do
            echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
        done
        echo "share/icons/hicolor/scalable/apps/$id.svg"
        echo share/man/man1/quillon.1.gz
        echo share/doc/quillon/copyright
        echo share/doc/quillon/changelog.Debian.gz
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

finish() {
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}
