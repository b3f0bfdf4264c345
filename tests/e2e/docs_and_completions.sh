#!/bin/bash
# The manual pages and the shell completions follow the programs: every long
# option that quotary-cli --help names is in its manual page and in both
# completions, and so are the window's options in its page; the pages format
# without a warning; bash completes options, forms and files as a user types,
# at a terminal too, where readline quotes what it inserts.
# Usage: tests/e2e/docs_and_completions.sh <build folder> <source folder>
set -eu

build=$1
desktop=$2/desktop
here=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

options_of() {
    "$1" --help | grep -o -- '--[a-z][a-z-]*' | sort -u
}

for option in $(options_of "$build/bin/quotary-cli"); do
    roff=${option//-/\\-}
    grep -qF -- "$roff" "$desktop/man/quotary-cli.1" || fail "quotary-cli.1 lacks $option"
    grep -qE -- "(^|[ \"'])$option([=\" ]|\$)" "$desktop/completions/quotary-cli.bash" ||
        fail "the bash completion lacks $option"
    grep -qF -- "$option" "$desktop/completions/_quotary-cli" || fail "the zsh completion lacks $option"
done
for option in $(options_of "$build/bin/quotary"); do
    grep -qF -- "${option//-/\\-}" "$desktop/man/quotary.1" || fail "quotary.1 lacks $option"
done

if command -v groff >/dev/null; then
    for page in quotary.1 quotary-cli.1; do
        warnings=$(groff -man -ww -z "$desktop/man/$page" 2>&1)
        [ -z "$warnings" ] || fail "$page: $warnings"
    done
fi
if command -v zsh >/dev/null; then
    zsh -n "$desktop/completions/_quotary-cli" || fail "the zsh completion does not parse"
fi

# bash: what the completion offers for the words typed so far (the last one
# being completed), split as bash splits them, at "=" too.
source "$desktop/completions/quotary-cli.bash"
offers() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _quotary_cli 2>/dev/null
    echo "${COMPREPLY[*]}"
}
expect() {
    [ "$1" = "$2" ] || fail "$3: offered [$1], expected [$2]"
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch notes.txt query.sql
expect "$(offers quotary-cli --bu)" "--build-as=" "--bu"
expect "$(offers quotary-cli --cr)" "--crlf" "--cr"
expect "$(offers quotary-cli --escape = n)" "none non-ascii" "--escape=n"
expect "$(offers quotary-cli -b '')" "value constant var string" "-b"
expect "$(offers quotary-cli --build-as = c)" "constant" "--build-as=c"
expect "$(offers quotary-cli -n '')" "" "a name"
expect "$(offers quotary-cli -p 2 q)" "query.sql" "a file"
expect "$(offers quotary-cli --settings = n)" "notes.txt" "--settings=n"

# The same at a terminal: what Tab leaves on the command line (\t stands for
# Tab; a "|" ends the line). Every option that takes a value completes
# to its "=" with nothing quoted, and its value follows after it; a file is
# quoted where it stands alone or after "=".
mkdir "sub dir"
touch "my notes.txt"
typed=()
wanted=()
for option in $("$build/bin/quotary-cli" --help | grep -o -- '--[a-z][a-z-]*=' | sort -u); do
    typed+=("quotary-cli ${option%??}"$'\t')
    wanted+=("quotary-cli $option")
done
while IFS='|' read -r keys line _; do
    typed+=("${keys//\\t/$'\t'}")
    wanted+=("$line")
done <<'CASES'
quotary-cli --li\tl\t|quotary-cli --line-break=lf |
quotary-cli --line-break=s\t|quotary-cli --line-break=sLineBreak |
quotary-cli --es\tn\t|quotary-cli --escape=non|
quotary-cli --tabs=c\t|quotary-cli --tabs=code |
quotary-cli --strings=utf1\t|quotary-cli --strings=utf16 |
quotary-cli --build-as=c\t|quotary-cli --build-as=constant |
quotary-cli -b v\t|quotary-cli -b va|
quotary-cli --name=n\t|quotary-cli --name=n|
quotary-cli --cr\t|quotary-cli --crlf |
quotary-cli my\t|quotary-cli my\ notes.txt |
quotary-cli su\t|quotary-cli sub\ dir/|
quotary-cli -p 2 q\t|quotary-cli -p 2 query.sql |
quotary-cli --settings=my\t|quotary-cli --settings=my\ notes.txt |
CASES
mapfile -t got < <("$here/bash_tab.py" "$desktop/completions/quotary-cli.bash" "${typed[@]}")
for i in "${!typed[@]}"; do
    [ "${got[i]-}" = "${wanted[i]}" ] ||
        fail "Tab after [${typed[i]}] left [${got[i]-}], expected [${wanted[i]}]"
done
echo "PASS"
