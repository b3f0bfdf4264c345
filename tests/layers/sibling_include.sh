#!/bin/sh
# A sibling's include is refused by the layer check and by the compiler.
# Usage: tests/layers/sibling_include.sh <source folder> <build folder> <probe>=<header>...
set -eu
source=$1
build=$2
shift 2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The layer check: a copy of the sources with one sibling include planted in
# generator/ and one in ui/pane/ fails, naming both; the copy as it is passes.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for folder in runtime generator inistore settings cli ui app; do
    cp -R "$source/$folder" "$work/"
done
"$source/scripts/check-layers.sh" "$work" >/dev/null || fail "the unchanged sources do not pass"
echo '#include "inistore/ini_master.h"' >>"$work/generator/declaration.cpp"
echo '#include "ui/options/options_dialog.h"' >>"$work/ui/pane/key_map.cpp"
if out=$("$source/scripts/check-layers.sh" "$work" 2>&1); then
    fail "the layer check passes a sibling include"
fi
for planted in 'generator/declaration.cpp:[0-9]*:#include "inistore/' \
    'ui/pane/key_map.cpp:[0-9]*:#include "ui/options/'; do
    echo "$out" | grep -q "$planted" || fail "the layer check does not name $planted: $out"
done

# The compiler: a probe including what its target links builds; one that
# includes a sibling finds no such header.
cmake --build "$build" --target layer_probe_linked >/dev/null ||
    fail "a probe that includes what its target links does not build"
for probe in "$@"; do
    target=${probe%%=*}
    header=${probe#*=}
    if out=$(cmake --build "$build" --target "$target" 2>&1); then
        fail "$target builds although it includes $header"
    fi
    echo "$out" | grep -q "$header: No such file or directory" ||
        fail "$target fails for another reason than $header: $out"
done
echo "PASS"
