#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as Debian builds it, from a clean copy of the checkout with
# dpkg-buildpackage and debian/, and checks it: its files and control fields, its hardening, its
# debug symbols package, the hardening flags in the build log (blhc) and in the program
# (hardening-check), lintian --pedantic, and the program unpacked from it.
# Usage: package.sh SOURCE_DIR APP_ID VERSION
#
# The build compiles the program once more, with the package's flags and without a compiler
# cache, which takes minutes: it runs only when QUILLON_PACKAGE_TEST=1 is set (and is skipped,
# exit 77, otherwise). The debian/ checks that need no build run in debian.sh, always.
set -uo pipefail
source=$1 id=$2 version=$3
. "$(dirname "$0")/layout.sh"

if [ "${QUILLON_PACKAGE_TEST:-}" != 1 ]; then
    echo "skipped: building the package takes minutes; run with QUILLON_PACKAGE_TEST=1"
    exit 77
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A clean checkout: the committed files and the changes not yet committed, nothing built.
mkdir -p "$tmp/quillon"
(cd "$source" && git ls-files -co --exclude-standard -z | grep -zv '^build' |
    tar --null -cf - -T -) | tar -xf - -C "$tmp/quillon"
arch=$(dpkg --print-architecture)
if ! (cd "$tmp/quillon" && dpkg-buildpackage -b -us -uc) >"$tmp/build.log" 2>&1; then
    tail -n 40 "$tmp/build.log" >&2
    echo "FAIL: dpkg-buildpackage -b -us -uc" >&2
    exit 1
fi
deb=$tmp/quillon_${version}_$arch.deb
dbgsym=$tmp/quillon-dbgsym_${version}_$arch.deb
changes=$tmp/quillon_${version}_$arch.changes
check "the package is quillon_${version}_$arch.deb" test -f "$deb"
check "a debug symbols package comes with it" test -f "$dbgsym"

field() {
    dpkg-deb --field "$deb" "$1"
}
check "Package is quillon" test "$(field Package)" = quillon
check "Version is $version" test "$(field Version)" = "$version"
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
check "the package holds the installation under /usr, Debian's copyright and changelog, and lintian's overrides" \
    diff <({ expected_files "$id"; echo share/doc/quillon/changelog.gz;
             echo share/doc/quillon/copyright; echo share/lintian/overrides/quillon; } |
             LC_ALL=C sort) <(echo "$packaged")

dpkg-deb --extract "$deb" "$tmp/root"
# The flags reached every compile and link line of the build, as blhc reads its log.
blhc "$tmp/build.log" >"$tmp/blhc.log" 2>&1
blhc_rc=$?
sed 's/^/blhc: /' "$tmp/blhc.log"
check "blhc finds the hardening flags on every compile and link line" test "$blhc_rc" -eq 0
# hardening-check reads the program itself: PIE, stack protector, RELRO and BIND_NOW must all
# be there. Its FORTIFY_SOURCE line says "no" where no call gives the compiler a buffer size to
# check at run time (those it can see are proven safe when compiled, Qt's containers it cannot
# see into); the flag itself is there, as blhc shows. Control-flow protection needs C library
# start files marked for it, which Debian 12 does not have.
hardening-check --nofortify --nocfprotection "$tmp/root/usr/bin/quillon" \
    "$tmp/root/usr/libexec/quillon/quillon-window" >"$tmp/hardening.log" 2>&1
hardening_rc=$?
sed 's/^/hardening-check: /' "$tmp/hardening.log"
check "hardening-check passes the command and the window program" test "$hardening_rc" -eq 0
check "hardening-check: FORTIFY_SOURCE protected, or no call it could protect" \
    grep -Eq "^ Fortify Source functions: (yes|no, only unprotected functions found!)" \
    "$tmp/hardening.log"

lintian --pedantic --fail-on error,warning,info,pedantic --display-info "$changes" \
    >"$tmp/lintian.log" 2>&1
lintian_rc=$?
sed 's/^/lintian: /' "$tmp/lintian.log"
check "lintian --pedantic finds nothing" test "$lintian_rc" -eq 0

version_out=$(without_display "$tmp/root/usr/bin/quillon" --version)
check "the unpacked program runs --version without a display" \
    test "$(head -n1 <<<"$version_out")" = "quillon $version"

finish
