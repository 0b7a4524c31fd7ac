#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Quillon need, and only
# those that are missing. Run as root (or with sudo available).
set -euo pipefail

packages=(
    cmake ninja-build g++               # build
    qt6-base-dev qt6-qpa-plugins        # Qt 6 Widgets, PrintSupport, Test; window plugins
    qt6-translations-l10n               # Qt's own dialogs and buttons in German
    fonts-dejavu-core                   # stands in for Verdana where it is missing
    xdg-utils                           # xdg-open: opening files and the web page
    xvfb xauth                          # running the window without a desktop
    qt6-wayland                         # running natively on a Wayland desktop
    poppler-utils                       # pdftotext in the printing tests
    enscript ghostscript time           # the peer of the print benchmark and its memory
    at-spi2-core dbus-daemon dbus-bin   # the accessibility bus (structure-copy bench); a private bus for the portal test
    help2man                            # the man page, written from --help and --version
    dpkg-dev                            # dpkg-shlibdeps: the .deb's library dependencies
    desktop-file-utils appstream        # validating the desktop file and the metainfo
    lintian file                        # checking the .deb; the icons' sizes
    clang-14 libclang-rt-14-dev         # libFuzzer and its sanitizers for fuzz/
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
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
