#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix, validates the desktop files there and runs the
# installed program without a display.
# Usage: install.sh BUILD_DIR APP_ID VERSION
set -uo pipefail
build=$1 id=$2 version=$3
. "$(dirname "$0")/layout.sh"

tmp=$(mktemp -d)
xserver=
trap '[ -z "$xserver" ] || kill "$xserver" 2>/dev/null; rm -rf "$tmp"' EXIT
prefix=$tmp/prefix

if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log" >&2
    echo "FAIL: cmake --install" >&2
    exit 1
fi

installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
check "the installation holds exactly the program and its desktop files" \
    diff <(expected_files "$id") <(echo "$installed")

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
check "desktop-file-validate accepts the desktop file" desktop-file-validate "$desktop"
check "appstreamcli --pedantic accepts the metainfo" \
    appstreamcli validate --pedantic --no-net "$metainfo"

desktop_text=$(cat "$desktop")
for line in "Exec=quillon %f" "TryExec=quillon" "Icon=$id" "StartupWMClass=$id" \
    "StartupNotify=true" "GenericName\[de\]=Verzeichnisliste$" "Comment\[de\]=" "Keywords\[de\]="; do
    check "desktop file has $line" contains "$desktop_text" "^$line"
done
check "desktop file files it under file tools" contains "$desktop_text" "^Categories=.*Utility;.*FileTools;"
check "desktop file claims no file type" bash -c '! grep -q "^MimeType=" "$1"' - "$desktop"

# Folders stay with the program the user has for them. On a desktop that has only this
# installation, with the cache of file types made as package installs make it, nothing is the
# program for folders, so xdg-open does not start Quillon for one.
mkdir -p "$tmp/empty"
update-desktop-database "$prefix/share/applications"
folder_default=$(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION \
    -u GNOME_DESKTOP_SESSION_ID XDG_DATA_HOME="$tmp/empty" XDG_DATA_DIRS="$prefix/share" \
    XDG_CONFIG_HOME="$tmp/empty" XDG_CONFIG_DIRS="$tmp/empty" \
    xdg-mime query default inode/directory 2>&1)
check "Quillon is not the default for folders (xdg-mime: '$folder_default')" \
    test -z "$folder_default"

# Offered on folders where file managers add actions to their context menu.
service_menu=$prefix/share/kio/servicemenus/$id.desktop
check "the Dolphin service menu is a key file" key_file "$service_menu" "Desktop Entry"
service_text=$(cat "$service_menu")
for line in "Type=Service" "X-KDE-ServiceTypes=KonqPopupMenu/Plugin" "MimeType=inode/directory;" \
    "Actions=listFolder;" "\[Desktop Action listFolder\]" "Name=List with Quillon" \
    "Name\[de\]=Mit Quillon auflisten" "Icon=$id" "Exec=quillon %f"; do
    check "service menu has $line" contains "$service_text" "^$line$"
done
nemo_action=$prefix/share/nemo/actions/$id.nemo_action
check "the Nemo action is a key file" key_file "$nemo_action" "Nemo Action"
nemo_text=$(cat "$nemo_action")
for line in "Name=List with Quillon" "Name\[de\]=Mit Quillon auflisten" "Comment\[de\]=.+" \
    "Icon-Name=$id" "Exec=quillon %F" "Quote=double" "Selection=s" "Extensions=dir;"; do
    check "Nemo action has $line" contains "$nemo_text" "^$line$"
done

# One identity on the desktop: the window's class is the desktop file's name and StartupWMClass,
# and its icon is the installed artwork at every size.
# The X server is the test's own, on a display it takes itself (-displayfd) and names when it is
# ready. xvfb-run -a guesses a free display from the lock files in /tmp: two guesses made at
# once, by tests side by side or by other builds on the machine, meet on one server, which the
# first to finish takes down under the other.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xserver=$!
for _ in $(seq 300); do
    [ -s "$tmp/display" ] || ! kill -0 "$xserver" 2>/dev/null && break
    sleep 0.1
done
display=$(head -n 1 "$tmp/display")
if [ -n "$display" ] && DISPLAY=:$display bash "$(dirname "$0")/window.sh" \
    "$prefix/bin/quillon" "$tmp" >"$tmp/window.log" 2>&1; then
    window_text=$(cat "$tmp/window.log")
    check "the window's class is $id" contains "$window_text" "^WM_CLASS\(STRING\) = \"quillon\", \"$id\"$"
    # Qt hands the window system the sizes up to 128 px.
    for size in 16 22 24 32 48 64 128; do
        check "the window's icon has ${size} x ${size}" contains "$window_text" "Icon \($size x $size\):"
    done
else
    sed 's/^/window: /' "$tmp/window.log" "$tmp/xvfb.log" >&2
    check "the installed program shows its window under Xvfb" false
fi

metainfo_text=$(cat "$metainfo")
for pattern in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "<binary>quillon</binary>" "<content_rating type=\"oars-1.1\"/>" \
    "<release version=\"$version\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"" \
    "<summary xml:lang=\"de\">" "<p xml:lang=\"de\">Quillon gibt aus" \
    "<caption xml:lang=\"de\">" "<url type=\"bugtracker\">https://" \
    "<url type=\"vcs-browser\">https://" "<developer id=\"[a-z0-9.]+\">" \
    "<image type=\"source\" width=\"[0-9]+\" height=\"[0-9]+\">https://[^<]+\.png</image>"; do
    check "metainfo has $pattern" contains "$metainfo_text" "$pattern"
done
check "metainfo has release notes for $version" \
    contains "$(sed -n "/<release version=\"$version\"/,/<\/release>/p" "$metainfo")" "<p>.+</p>"

for size in 16 22 24 32 48 64 128 256; do
    check "the ${size}px icon is ${size} x ${size}" contains \
        "$(file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png")" \
        "^PNG image data, $size x $size,"
done
check "the scalable icon is SVG" contains \
    "$(file -b "$prefix/share/icons/hicolor/scalable/apps/$id.svg")" "SVG"

program=$prefix/bin/quillon
version_out=$(without_display "$program" --version 2>"$tmp/version.err")
version_rc=$?
check "--version without a display exits 0" test "$version_rc" -eq 0
check "--version names the version" test "$(head -n1 <<<"$version_out")" = "quillon $version"
check "--version writes nothing to stderr" test ! -s "$tmp/version.err"
help_out=$(without_display "$program" --help 2>"$tmp/help.err")
help_rc=$?
check "--help without a display exits 0" test "$help_rc" -eq 0
check "--help shows the usage" contains "$help_out" "^Usage: quillon \[OPTION\]\.\.\. \[DIRECTORY\]$"
check "--help lists --version" contains "$help_out" "^  -v, --version"
check "--help writes nothing to stderr" test ! -s "$tmp/help.err"

completion=$prefix/share/bash-completion/completions/quillon
completed=$(bash -c '. "$1"; COMP_WORDS=(quillon --listing --format c); COMP_CWORD=3; _quillon
    echo "${COMPREPLY[*]}"' _ "$completion")
check "the installed bash completion completes --format" test "$completed" = "csv"

# The catalogue page and the walk's filters, from the installed program: its page, style
# and script are built into it.
mkdir -p "$tmp/listed/kept" "$tmp/listed/skipped"
page=$(without_display "$program" --listing --format html -R --exclude skipped "$tmp/listed" \
    2>"$tmp/page.err")
check "the installed program writes a catalogue page" contains "$page" \
    "^<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'sha256-"
check "the catalogue holds what is listed" contains "$page" '"kept",0,'
check "the catalogue leaves out what is excluded" bash -c '! grep -q '\''"skipped",'\'' <<<"$1"' - "$page"
check "the catalogue writes nothing to stderr" test ! -s "$tmp/page.err"

man_text=$(gzip -dc "$prefix/share/man/man1/quillon.1.gz")
for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES; do
    check "man page has the section $section" contains "$man_text" "^\.SH \"?$section\"?$"
done
for option in "max.-depth" exclude "dirs.-only" "format html"; do
    check "man page names --$option" contains "$man_text" "$option"
done
for variable in LANGUAGE LC_ALL LC_MESSAGES LANG; do
    check "man page names $variable" contains "$man_text" "^\.B $variable$"
done
check "man page names the version" contains "$man_text" "^\.TH QUILLON \"1\" .*\"quillon $version\""
check "man page names the desktop file" contains "$man_text" "applications/$id\.desktop"

german_man=$prefix/share/man/de/man1/quillon.1.gz
german_text=$(gzip -dc "$german_man")
for section in BEZEICHNUNG ÜBERSICHT BESCHREIBUNG OPTIONEN UMGEBUNG DATEIEN BEISPIELE; do
    check "German man page has the section $section" contains "$german_text" "^\.SH \"?$section\"?$"
done
check "German man page is the German help" contains "$german_text" "^diese Hilfe anzeigen und beenden$"
check "German man page names the usage in German" contains "$german_text" "VERZEICHNIS"

# Each page as man shows it in 80 columns: no line wider, and no word broken at a line end (the
# pages turn hyphenation off: a line may end in a hyphen only where the text has one).
export LC_ALL=C.UTF-8 # the widths are counted in characters
for page in "$prefix/share/man/man1/quillon.1.gz" "$german_man"; do
    name=$(basename "$(dirname "$(dirname "$page")")")
    source_text=$(gzip -dc "$page")
    shown=$(MANWIDTH=80 man -l "$page" 2>"$tmp/man.err")
    check "man shows $name/quillon.1 without warnings" test ! -s "$tmp/man.err"
    widest=0
    while IFS= read -r line; do
        ((${#line} > widest)) && widest=${#line}
    done <<<"$shown"
    check "man shows $name/quillon.1 within 80 columns" test "$widest" -le 80
    broken=0
    while IFS= read -r line; do
        word=${line##* }
        word=${word%[-‐]}
        grep -Fq -- "$word-" <<<"$source_text" || broken=$((broken + 1))
    done < <(grep -- '[-‐]$' <<<"$shown")
    check "man breaks no word of $name/quillon.1" test "$broken" -eq 0
done

finish
