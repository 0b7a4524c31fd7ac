#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages of the groups named (build when none is), and only those that
# are missing. Run as root (or with sudo available).
#
#   scripts/deps.sh [build] [test] [package] [fuzz] [bench]
#
# build    building and running the program (scripts/run.sh)
# test     the test suite (scripts/test.sh, with the groups it builds on)
# package  building and checking the Debian package (debian/, tests/install/package.sh)
# fuzz     the libFuzzer targets (fuzz/)
# bench    the peers and tools of the benchmarks (bench/)
set -euo pipefail

build=(
    cmake ninja-build g++ ccache        # the build; ccache keeps rebuilds short
    qt6-base-dev qt6-qpa-plugins        # Qt 6 Widgets, PrintSupport, Test; window plugins
    qt6-l10n-tools gettext appstream    # catalogues: lrelease, lconvert, msgfmt, metainfo rules
    help2man                            # the man pages, written from --help and --version
    locales                             # de_DE's source, made into a locale for the German page
    qt6-translations-l10n               # Qt's own dialogs and buttons in the interface language
    fonts-dejavu-core                   # stands in for Verdana where it is missing
    xdg-utils                           # xdg-open: the web page; files with no program set
    qt6-wayland                         # running natively on a Wayland desktop
)
test=(
    python3                             # reading machine listings back with csv and json
    libreoffice-calc-nogui              # the CSV opened as a spreadsheet: no name turns formula
    sqlite3                             # time stamps read back by sqlite's datetime()
    xvfb xauth                          # the window without a desktop
    poppler-utils                       # pdftotext in the printing tests
    qpdf                                # the printed PDF files' structure (qpdf --check)
    desktop-file-utils                  # the install test: desktop files, the cache of types
    file                                # the install test: the icons' sizes
    x11-utils                           # the install test: the window's class and icon (xprop)
    dbus-daemon dbus-bin                # a private bus for the save dialog's portal test
    python3-pyatspi at-spi2-core        # the window read through AT-SPI as a screen reader does
    xdotool                             # ... and driven there by keys and clicks from the X server
    libfuse3-dev fuse3 pkg-config       # slowfs: the request-count test's slow file system
    clang-format                        # the code's style, checked before the build
    acl                                 # setfacl: an access control list kept across a replace
    chromium chromium-driver            # the HTML catalogue opened, searched and read in a browser
    python3-selenium                    # driving that browser from the catalogue's test script
    bash-completion zsh man-db          # the completions driven in each shell; man at 80 columns
)
package=(
    debhelper dpkg-dev                  # dpkg-buildpackage with debian/
    devscripts blhc                     # hardening-check; the flags in the build log
    lintian                             # judging the package
    equivs                              # mk-build-deps -i: the build dependencies of debian/control
)
fuzz=(
    clang-14 libclang-rt-14-dev         # libFuzzer and its sanitizers
)
bench=(
    xvfb xauth                          # the window on a real X server
    enscript ghostscript time           # the peer of the print benchmark and its memory
    at-spi2-core dbus-daemon dbus-bin   # structure-copy benchmark: the accessibility bus
    libfuse3-dev fuse3 pkg-config       # slowfs: the benchmarks' slow file system (a share)
    tree findutils                      # catalogue benchmark: tree -H and find -printf, its peers
    chromium chromium-driver            # catalogue benchmark: the page ready and searched
    python3-selenium
)

groups=("$@")
if [ ${#groups[@]} -eq 0 ]; then
    groups=(build)
fi
packages=()
for group in "${groups[@]}"; do
    case $group in
    build | test | package | fuzz | bench) ;;
    *)
        echo "scripts/deps.sh: no group '$group' (build, test, package, fuzz, bench)" >&2
        exit 2
        ;;
    esac
    declare -n list=$group
    packages+=("${list[@]}")
    unset -n list
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        case " ${missing[*]} " in
        *" $package "*) ;;
        *) missing+=("$package") ;;
        esac
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
fi
