# zsh -f zshcompletion.zsh FPATH_DIR WORDS...: what zsh completes for the words, the last one
# being completed, each match as <<match>> in the form zsh inserts it (control characters ^X).
zmodload zsh/zpty || exit 3
local dir=$1
shift
zpty z zsh -f -i
zpty -w z "PS1='' PROMPT='' RPROMPT=''; unsetopt zle_bracketed_paste 2>/dev/null; fpath=(${(q)dir} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w z "zstyle ':completion:*' list-grouped false; zstyle ':completion:*' insert-tab false"
zpty -w z 'compadd() { local -a __hits; builtin compadd -A __hits "$@"; local h; for h in "${__hits[@]}"; do print -rn -- "<<${(V)h}>>"; done; builtin compadd "$@"; }'
zpty -w z '_quillon_done() { print -rn -- "<<<E""ND>>>"; }; comppostfuncs=(_quillon_done)'
zpty -w z "bindkey '^I' complete-word; print -rn -- '<<<RE''ADY>>>'"
local out=
zpty -r z out '*<<<READY>>>' || exit 4
zpty -n -w z "${(j: :)@}"$'\t'
out=
zpty -r z out '*<<<END>>>' || exit 5
zpty -d z
print -r -- "${out%'<<<END>>>'}"
