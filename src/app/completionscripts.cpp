// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/completionscripts_p.h"

#include "app/optiontable_p.h"
#include "shared/interfacetexts.h"

#include <QRegularExpression>
#include <QStringList>

namespace quillon {
namespace {

QString LongName(const CommandOption& option) {
    return QStringLiteral("--") + QLatin1String(option.name);
}

// The help line's first clause, for zsh's list of options.
QString Summary(const CommandOption& option) {
    // Keeps the text before the first ';' or ':' and collapses its whitespace. A separator at
    // index 0, or none at all, keeps the whole text.
    QString text = LoadText(option.helpId);
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[;:]")));
    if (end > 0) {
        text.truncate(end);
    }
    return text.simplified();
}

// Text inside a single-quoted shell word.
QString SingleQuoted(const QString& text) {
    QString quoted = text;
    // Each quote becomes '\'' (close the word, an escaped quote, reopen the word), so "it's"
    // becomes 'it'\''s'.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// An option's description inside an _arguments spec, where brackets and colons end fields.
QString ZshDescription(const QString& text) {
    QString escaped = text;
    // The backslash is escaped first; otherwise the backslashes added before '[', ']' and ':'
    // would be doubled again.
    for (const QChar special : {u'\\', u'[', u']', u':'}) {
        escaped.replace(special, u'\\' + QString(special));
    }
    return escaped;
}

// The text stops inside an open "case $prev in"; BashCompletion appends one arm for each option
// that takes a value and then closes the case and the function.
constexpr auto kBashHelpers =
    R"(# bash completion for quillon, written by the build from the program's option table.

# The word being completed as the shell will read it: without its quotes and backslashes.
_quillon_dequote() {
    local word=$1 plain= i c
    case $word in
    \'*) word=${word#\'} word=${word%\'} plain=$word ;;
    \"*) word=${word#\"} word=${word%\"} plain=$word ;;
    *)
        for ((i = 0; i < ${#word}; i++)); do
            c=${word:i:1}
            if [[ $c == \\ ]]; then
                ((i++))
                c=${word:i:1}
            fi
            plain+=$c
        done
        ;;
    esac
    [[ $plain == \~/* ]] && plain=$HOME/${plain#\~/}
    printf '%s' "$plain"
}

# Names that begin with the word, one array element each, so that blanks, quotes and line
# breaks stay inside their name; -d: directories only.
_quillon_names() {
    local only=$1 start shopts name
    start=$(_quillon_dequote "$cur")
    shopts=$(shopt -p nullglob dotglob)
    shopt -s nullglob
    shopt -u dotglob
    [[ ${start##*/} == .* ]] && shopt -s dotglob
    COMPREPLY=()
    for name in "$start"*; do
        if [[ $only != -d || -d $name ]]; then
            COMPREPLY+=("$name")
        fi
    done
    eval "$shopts"
    compopt -o filenames 2>/dev/null
}

_quillon_words() {
    local word
    COMPREPLY=()
    for word in $1; do
        [[ $word == "$cur"* ]] && COMPREPLY+=("$word")
    done
}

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
            _quillon_names -d
            return
        fi
    done
    case $prev in
)";

} // namespace

QString BashCompletion() {
    QString script = QLatin1String(kBashHelpers);
    QStringList names;
    for (const CommandOption& option : CommandOptions()) {
        // A letter of 0 means the option has no one-letter form.
        if (option.letter != 0) {
            names << u'-' + QChar::fromLatin1(option.letter);
        }
        names << LongName(option);
        // Options without a value are offered as names but get no case arm.
        if (!option.TakesValue()) {
            continue;
        }
        // Each arm matches both "--opt" and "--opt=", because _quillon rewrites prev to "--opt="
        // when the word being completed follows "=".
        script += QStringLiteral("    %1 | %1=)\n").arg(LongName(option));
        if (option.completion == ValueCompletion::File) {
            script += QStringLiteral("        _quillon_names -f\n");
        } else if (option.completion == ValueCompletion::None) {
            // A value of the user's own (a number, a pattern): nothing to offer.
            script += QStringLiteral("        COMPREPLY=()\n");
        } else {
            // The words go in as one quoted shell word, which _quillon_words splits on blanks.
            script += QStringLiteral("        _quillon_words %1\n")
                          .arg(SingleQuoted(CompletionWords(option).join(u' ')));
        }
        script += QStringLiteral("        return\n        ;;\n");
    }
    // "--" is offered too; after it, _quillon completes directories only.
    names << QStringLiteral("--");
    // Outside any value, a word starting with "-" is completed from the option names and anything
    // else from directory names.
    script += QStringLiteral("    esac\n"
                             "    if [[ $cur == -* ]]; then\n"
                             "        _quillon_words %1\n"
                             "        return\n"
                             "    fi\n"
                             "    _quillon_names -d\n"
                             "}\n"
                             "\n"
                             "complete -F _quillon quillon\n")
                  .arg(SingleQuoted(names.join(u' ')));
    return script;
}

QString ZshCompletion() {
    QString script = QStringLiteral(
        "#compdef quillon\n"
        "# zsh completion for quillon, written by the build from the program's option table.\n"
        "\n"
        "_arguments -s -S \\\n");
    // Each option becomes one spec line ending in a backslash, so all of them continue the single
    // _arguments command.
    for (const CommandOption& option : CommandOptions()) {
        // Help and version end the run: nothing else is offered beside them.
        const bool ends = qstrcmp(option.name, "help") == 0 || qstrcmp(option.name, "version") == 0;
        QString spec;
        QString names = LongName(option);
        QString exclusion;
        if (option.letter != 0) {
            const QString letter = u'-' + QChar::fromLatin1(option.letter);
            // Listing both forms excludes the option and its one-letter twin once either is on the
            // line.
            exclusion = letter + u' ' + names;
            // The braces stay outside the quotes, so zsh expands them into one spec for each name.
            names = u'{' + letter + u',' + names + u'}';
        }
        if (ends) {
            // A leading "-" excludes every other option and "*" excludes the operands, so nothing
            // else is offered beside help or version.
            exclusion = QStringLiteral("- *");
        }
        if (!exclusion.isEmpty()) {
            spec += SingleQuoted(u'(' + exclusion + u')');
        }
        spec += names;
        // The "=" lets zsh take the value either after "=" in the same word or as the next word.
        QString rest = option.TakesValue() ? QStringLiteral("=") : QString();
        rest += u'[' + ZshDescription(Summary(option)) + u']';
        if (option.TakesValue()) {
            const QString valueName = LoadText(option.valueNameId).toLower();
            if (option.completion == ValueCompletion::File) {
                rest += u':' + valueName + QStringLiteral(":_files");
            } else if (option.completion == ValueCompletion::None) {
                // zsh names the value it waits for and offers nothing.
                rest += u':' + valueName + QStringLiteral(": ");
            } else {
                // A fixed set of words goes in parentheses as the action's list of choices.
                rest += u':' + valueName + QStringLiteral(":(") +
                        CompletionWords(option).join(u' ') + u')';
            }
        }
        script += QStringLiteral("    ") + spec + SingleQuoted(rest) + QStringLiteral(" \\\n");
    }
    // Every operand is completed as a directory.
    script += QStringLiteral("    '*:directory:_directories'\n");
    return script;
}

} // namespace quillon
