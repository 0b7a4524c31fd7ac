#!/usr/bin/env bash
# Builds the Debian package with CPack into a temporary folder, checks its files and control
# fields, lets lintian judge it, and runs the program unpacked from it.
# Usage: package.sh BUILD_DIR APP_ID VERSION
set -uo pipefail
build=$1 id=$2 version=$3
. "$(dirname "$0")/layout.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log" >&2
    echo "FAIL: cpack -G DEB" >&2
    exit 1
fi
debs=("$tmp"/out/quillon_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "FAIL: cpack made no single quillon_*.deb: ${debs[*]}" >&2
    exit 1
fi
deb=${debs[0]}
check "the package file is named after version and architecture" test "$(basename "$deb")" = \
    "quillon_${version}-1_$(dpkg --print-architecture).deb"

field() {
    dpkg-deb --field "$deb" "$1"
}
check "Package is quillon" test "$(field Package)" = quillon
check "Version is $version-1" test "$(field Version)" = "$version-1"
check "Section is utils" test "$(field Section)" = utils
check "Depends has the Qt widgets library" contains "$(field Depends)" "(^|, )libqt6widgets6( |,|$)"
check "Depends has the Qt window plugins" contains "$(field Depends)" "(^|, )qt6-qpa-plugins(,|$)"
check "Depends has the C library, found by dpkg-shlibdeps" contains "$(field Depends)" "(^|, )libc6 \(>= "
check "Recommends translations, Wayland and xdg-utils" \
    test "$(field Recommends)" = "qt6-translations-l10n, qt6-wayland, xdg-utils"
check "Maintainer has a mail address" contains "$(field Maintainer)" "^[^<]+ <[^@>]+@[^>]+>$"
check "Homepage is the maker's web page" contains "$(field Homepage)" "^https://"
check "Description has a summary and a long text" test "$(field Description | wc -l)" -gt 3

packaged=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' |
    LC_ALL=C sort)
check "the package holds exactly the installation under /usr" \
    diff <(expected_files "$id") <(echo "$packaged")

lintian --fail-on error --display-info "$deb" >"$tmp/lintian.log" 2>&1
lintian_rc=$?
sed 's/^/lintian: /' "$tmp/lintian.log"
check "lintian finds no error" test "$lintian_rc" -eq 0

dpkg-deb --extract "$deb" "$tmp/root"
version_out=$(without_display "$tmp/root/usr/bin/quillon" --version)
check "the unpacked program runs --version without a display" \
    test "$(head -n1 <<<"$version_out")" = "quillon $version"

finish
