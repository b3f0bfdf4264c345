#!/bin/sh
# The README's editor recipes, taken from it as they stand, run in Vim and
# Emacs without a terminal on a small file: the lines of a range become what
# quotary-cli makes of them, and the way back gives them again.
# Usage: editor_recipes.sh <quotary-cli> <README.md>
set -eu

cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
readme=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The recipes call quotary-cli by its name; the one of this build.
mkdir "$work/bin"
ln -s "$cli" "$work/bin/quotary-cli"
PATH="$work/bin:$PATH"
export HOME="$work"

# The lines of the code block that follows the README's marker for $1.
recipe() {
    awk -v marker="<!-- recipe: $1 -->" '
        $0 == marker { found = 1; next }
        found && /^```/ { if (inside) exit; inside = 1; next }
        inside { print }' "$readme" >"$work/$1"
    [ -s "$work/$1" ] || fail "README has no recipe $1"
}

expect_file() {
    cmp -s "$1" "$2" || {
        echo "--- expected" >&2; cat "$2" >&2
        echo "--- found" >&2; cat "$1" >&2
        fail "$3"
    }
}

# Lines 2 and 3 are the text; a % in it, and one in the template.
printf "program Sample;\nIt's 100%% here\n  indented\nend.\n" >"$work/sample.txt"
sed -n 2,3p "$work/sample.txt" >"$work/text"
quotary-cli -n Query --template='{ %s }' <"$work/text" >"$work/declaration"
lines=$(wc -l <"$work/declaration")
{ head -n 1 "$work/sample.txt"; cat "$work/declaration"; tail -n 1 "$work/sample.txt"; } \
    >"$work/expected"

# Vim, with nothing of the user's: the definition, then each use on the lines
# it names, as if they were selected.
recipe vim
recipe vim-use
[ "$(wc -l <"$work/vim-use")" = 2 ] || fail "the Vim uses are not two lines"
vim_use() {
    cp "$work/$1" "$work/edited.txt"
    {
        echo "source $work/vim"
        echo "call setpos(\"'<\", [0, $2, 1, 0])"
        echo "call setpos(\"'>\", [0, $3, 1, 0])"
        sed -n "$4p" "$work/vim-use"
        echo "wq"
    } >"$work/commands.vim"
    vim -u NONE -i NONE -N -es -S "$work/commands.vim" "$work/edited.txt" </dev/null ||
        fail "vim: $(sed -n "$4p" "$work/vim-use")"
}
vim_use sample.txt 2 3 1
expect_file "$work/edited.txt" "$work/expected" "Vim: to the declaration"
cp "$work/edited.txt" "$work/quoted.txt"
vim_use quoted.txt 2 $((lines + 1)) 2
expect_file "$work/edited.txt" "$work/sample.txt" "Vim: the way back"

# Emacs, in batch mode with nothing of the user's: the function on the
# lines' region, with the options of Vim's first use (a % is just a %).
recipe emacs
options=$(sed -n 1p "$work/vim-use" | sed "s/^:'<,'>Quotary //; s/\\\\%/%/g")
emacs_use() {
    cp "$work/$1" "$work/edited.txt"
    emacs --batch -Q -l "$work/emacs" --eval "
        (progn
          (find-file \"$work/edited.txt\")
          (goto-char (point-min))
          (forward-line 1)
          (let ((start (point)))
            (forward-line $2)
            (quotary-region start (point) \"$3\"))
          (save-buffer))" 2>>"$work/emacs.log" ||
        fail "emacs: $(cat "$work/emacs.log")"
}
emacs_use sample.txt 2 "$options"
expect_file "$work/edited.txt" "$work/expected" "Emacs: to the declaration"
cp "$work/edited.txt" "$work/quoted.txt"
emacs_use quoted.txt "$lines" -r
expect_file "$work/edited.txt" "$work/sample.txt" "Emacs: the way back"
echo "PASS"
