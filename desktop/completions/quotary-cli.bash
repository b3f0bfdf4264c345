# bash completion for quotary-cli                           -*- shell-script -*-

_quotary_cli() {
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    local options="--name= --build-as= --prefix= --style= --template= --first-line=
        --last-line= --settings= --no-settings --line-break= --tabs= --max-literal= --multi-line
        --classic --escape= --strings= --crlf --reverse --first --help --version"
    local forms="value constant var string"

    # An option's value after "=", which bash hands over as words of their own.
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = && $COMP_CWORD -ge 2 ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $cur == --*=* ]]; then
        prev=${cur%%=*}
        cur=${cur#*=}
    fi

    case $prev in
        -b | --build-as)
            mapfile -t COMPREPLY < <(compgen -W "$forms" -- "$cur")
            return
            ;;
        --line-break)
            mapfile -t COMPREPLY < <(compgen -W "crlf lf sLineBreak LineEnding none" -- "$cur")
            return
            ;;
        --tabs)
            mapfile -t COMPREPLY < <(compgen -W "spaces code" -- "$cur")
            return
            ;;
        --escape)
            mapfile -t COMPREPLY < <(compgen -W "none control non-ascii" -- "$cur")
            return
            ;;
        --strings)
            mapfile -t COMPREPLY < <(compgen -W "utf8 utf16" -- "$cur")
            return
            ;;
        --settings)
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return
            ;;
        -n | --name | -p | --prefix | -s | --style | --template | --first-line | --last-line | --max-literal)
            COMPREPLY=()
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        # An option that takes a value goes on right after its "=".
        [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
        return
    fi
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}

complete -o filenames -F _quotary_cli quotary-cli
