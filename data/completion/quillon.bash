# bash completion for quillon: options, the values of --format and --lang, files for --output
# and --pdf, directories for the operands. Needs nothing beyond bash itself.

_quillon() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=
    if ((COMP_CWORD > 0)); then
        prev=${COMP_WORDS[COMP_CWORD - 1]}
    fi
    # "--format=cs" reaches us as "--format", "=", "cs" (or "=" itself when nothing follows).
    if [[ $cur == = ]]; then
        prev=$prev=
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}=
    fi
    local i
    for ((i = 1; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} == -- ]]; then
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -d -- "$cur")
            return
        fi
    done
    case $prev in
    --format | --format=)
        mapfile -t COMPREPLY < <(compgen -W 'text tsv csv json html' -- "$cur")
        return
        ;;
    --lang | --lang=)
        mapfile -t COMPREPLY < <(compgen -W 'de en' -- "$cur")
        return
        ;;
    --max-depth | --max-depth= | --exclude | --exclude=)
        # A number or a pattern of the user's own: nothing to offer.
        COMPREPLY=()
        return
        ;;
    --output | --output= | --pdf | --pdf=)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
        ;;
    esac
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '--help --version --lang --listing --output --pdf
            --recursive --one-file-system --format --totals --max-depth --exclude --dirs-only
            --files-only --mark-dirs
            --path-header --size --created --accessed --modified --no-hidden --no-system --' \
            -- "$cur")
        return
    fi
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -d -- "$cur")
}

complete -F _quillon quillon
