#!/bin/bash
# SPDX-FileCopyrightText: 2026 Quillon Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs two builds of quillon over the same generated tree (names of every awkward kind, links,
# a FIFO, old and odd time stamps) with every listing option, shape and format, in German and
# English, with TZ set and unset, and reports each command whose standard output, standard
# error or exit status differs. For checking that a change to the writers changes no byte.
#
#   bench/compare_listings.sh OLD_QUILLON NEW_QUILLON [WORK_DIRECTORY]
set -u
# Patterns in the shapes below are the program's, not the shell's.
set -f
old=$(realpath "$1")
new=$(realpath "$2")
work=${3:-$(mktemp -d)}
tree=$work/tree
out=$work/out
mkdir -p "$out"

make_tree() {
    rm -rf "$tree"
    mkdir -p "$tree"
    cd "$tree" || exit 2
    mkdir -p sub/deeper/deepest 'with space' $'line\nbreak' .hidden-dir Bdir bdir
    mkdir -p "$(printf 'bad\xffbyte')"
    printf 'x' > plain.txt
    printf 'xyz' > 'with space/inner file'
    printf 'hello' > sub/a.txt
    : > sub/deeper/b.bin
    : > sub/deeper/deepest/c
    : > .hidden
    : > .hidden-readonly && chmod 444 .hidden-readonly
    : > '=formula' && : > -dash && : > "'quote" && : > '"dq"' && : > 'tab	name'
    : > "$(printf 'ctl\001char')" && : > "$(printf 'bidi\xe2\x80\xaetxt.exe')"
    : > "$(printf 'zero\xe2\x80\x8bwidth')" && : > "$(printf 'lat\xe9in')"
    : > Ümlaut && : > ümlaut2 && : > ABC && : > abc && : > 'a b' && : > a
    : > "$(printf 'nl\nname')"
    truncate -s 5000000000 big.sparse
    truncate -s 1536 kilo
    ln -s sub link-to-dir
    ln -s plain.txt link-to-file
    ln -s missing broken-link
    ln -s . self-link
    mkfifo fifo
    mkfifo .hidden-fifo
    touch -h -d '1850-06-01 12:00:00' plain.txt
    touch -d '2000-02-29 23:59:59.123456789' kilo
    touch -d '2038-01-19 03:14:08' ABC
    touch -d '1970-01-01 00:00:00 UTC' abc
    touch -d '2024-03-31 02:30:00 UTC' a
    cd - > /dev/null || exit 2
}
make_tree
# Listing reads the directories, which may move their access times once: before comparing.
"$old" --listing --recursive "$tree" > /dev/null 2>&1

option_sets=(
    ""
    "--files-only --mark-dirs --path-header --size --created --accessed --modified --no-hidden --no-system"
    "--files-only" "--mark-dirs" "--path-header" "--size" "--created" "--accessed" "--modified"
    "--no-hidden" "--no-system"
    "--files-only --size --modified"
    "--no-hidden --no-system --mark-dirs --path-header"
)
shapes=(
    "" "--recursive" "--totals" "--recursive --totals" "--recursive --exclude b*"
    "--recursive --dirs-only --totals" "--recursive --max-depth 1 --totals"
    "--recursive --exclude sub --exclude *.txt --totals"
)
formats=(text tsv csv json html)
differences=0
runs=0
run() {
    local program=$1 file=$2
    shift 2
    (cd "$tree" && "$program" "$@" > "$file.out" 2> "$file.err"; echo "$?" > "$file.rc")
    # The page names the program's version and the time it was written.
    if [ "$format" = html ]; then
        sed -i -E -e 's/"when":"[^"]*"/"when":""/' \
            -e 's/[0-9]{4}-[0-9]{2}-[0-9]{2}[T ][0-9:.]+([+-][0-9:]+|Z)?/STAMP/g' "$file.out"
    fi
}
for lang in en de; do
    for tz in unset Europe/Berlin; do
        for format in "${formats[@]}"; do
            for shape in "${shapes[@]}"; do
                for options in "${option_sets[@]}"; do
                    # shellcheck disable=SC2206
                    args=(--listing --lang "$lang" --format "$format" $shape $options . "$tree/sub")
                    for side in old new; do
                        program=$old
                        [ "$side" = new ] && program=$new
                        if [ "$tz" = unset ]; then
                            (unset TZ && run "$program" "$out/$side" "${args[@]}")
                        else
                            (export TZ=$tz && run "$program" "$out/$side" "${args[@]}")
                        fi
                    done
                    runs=$((runs + 1))
                    for part in out err rc; do
                        if ! cmp -s "$out/old.$part" "$out/new.$part"; then
                            differences=$((differences + 1))
                            echo "differs ($part, TZ $tz): ${args[*]}"
                            diff <(cat -A "$out/old.$part") <(cat -A "$out/new.$part") | head -n 6
                        fi
                    done
                done
            done
        done
    done
done
echo "$runs commands, $differences differences"
[ "$differences" -eq 0 ]
