# bash completion for quotary-cli                           -*- shell-script -*-

_quotary_cli() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    local options="--name= --build-as= --prefix= --style= --template= --first-line=
        --last-line= --settings= --no-settings --line-break= --tabs= --max-literal= --multi-line
        --classic --escape= --strings= --crlf --reverse --first --help --version"
    local forms="value constant var string"

    # An option's value after "=", which bash hands over as words of their
    # own; where "=" does not break words, each answer repeats the option.
    local before=
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = && $COMP_CWORD -ge 2 ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $cur == --*=* ]]; then
        prev=${cur%%=*}
        before=$prev=
        cur=${cur#*=}
    fi

    case $prev in
        -b | --build-as)
            _quotary_cli_words "$forms"
            ;;
        --line-break)
            _quotary_cli_words "crlf lf sLineBreak LineEnding none"
            ;;
        --tabs)
            _quotary_cli_words "spaces code"
            ;;
        --escape)
            _quotary_cli_words "none control non-ascii"
            ;;
        --strings)
            _quotary_cli_words "utf8 utf16"
            ;;
        --settings)
            _quotary_cli_files
            ;;
        -n | --name | -p | --prefix | -s | --style | --template | --first-line | --last-line | --max-literal)
            COMPREPLY=()
            ;;
        *)
            if [[ $cur == -* ]]; then
                mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
                # An option that takes a value goes on right after its "=".
                [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
            else
                before=
                _quotary_cli_files
            fi
            ;;
    esac
}

_quotary_cli_words() {
    mapfile -t COMPREPLY < <(compgen -W "$1" -- "$cur")
    COMPREPLY=("${COMPREPLY[@]/#/$before}")
}

# Readline quotes file names itself, but would quote the "=" of an option
# too, so it is asked to only where a word is a file name alone.
_quotary_cli_files() {
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    if [[ -z $before ]]; then
        compopt -o filenames 2>/dev/null
        return
    fi
    local i
    for i in "${!COMPREPLY[@]}"; do
        if [[ -d ${COMPREPLY[i]} ]]; then
            COMPREPLY[i]=$before$(printf %q "${COMPREPLY[i]}")/
            compopt -o nospace 2>/dev/null
        else
            COMPREPLY[i]=$before$(printf %q "${COMPREPLY[i]}")
        fi
    done
}

complete -F _quotary_cli quotary-cli
