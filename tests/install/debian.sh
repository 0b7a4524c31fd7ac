#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks debian/ against the build without building the package: the version and release date
# of its changelog are the project's and NEWS.md's, its build dependencies are installed (so
# `apt-get build-dep .` or mk-build-deps would find them all named), and its rules run.
# Usage: debian.sh SOURCE_DIR VERSION RELEASE_DATE
set -uo pipefail
source=$1 version=$2 date=$3
. "$(dirname "$0")/layout.sh"

changelog=$source/debian/changelog
check "debian/changelog is at version $version" \
    test "$(dpkg-parsechangelog -l "$changelog" -S Version)" = "$version"
check "debian/changelog is dated $date" \
    test "$(date --utc -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)" = "$date"
check "NEWS.md has the release of the changelog, $version of $date" \
    grep -qx "## $version ($date)" "$source/NEWS.md"
check "the source format is native" test "$(cat "$source/debian/source/format")" = "3.0 (native)"
check "the build dependencies are installed" bash -c 'cd "$1" && dpkg-checkbuilddeps' - "$source"
check "debian/rules is executable" test -x "$source/debian/rules"
check "debian/rules hardens everything" grep -q '^export DEB_BUILD_MAINT_OPTIONS = hardening=+all$' \
    "$source/debian/rules"

finish
