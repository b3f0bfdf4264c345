#!/bin/sh
# Checks which folders may include which: each folder of the sources names
# the folders its includes may reach, its own and those of what its library
# links, and nothing else: not the GUI from the core, not a layer above, not
# a sibling (generator/ reaches no inistore/, ui/pane/ no ui/options/). The
# core and the filter include no Qt either. The build holds every target to
# the same lists through the include folders it gives them.
# Usage: scripts/check-layers.sh [source-root]
set -eu
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
status=0

# complain <why> <what was found>
complain() {
    if [ -n "$2" ]; then
        echo "$1:" >&2
        echo "$2" >&2
        status=1
    fi
}

# may_include <folder> <folders...>: every include of a header of the tree
# in the folder's own files (not its subfolders') names one of the folders.
# A folder is a path's first part, or its first two below ui/.
may_include() {
    folder=$1
    shift
    found=$(find "$folder" -maxdepth 1 \( -name '*.h' -o -name '*.cpp' \) -exec \
        grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' {} + |
        awk -F'"' -v allowed=" $* " '{
            n = split($2, part, "/")
            top = (part[1] == "ui" && n > 2) ? part[1] "/" part[2] : part[1]
            if (index(allowed, " " top " ") == 0) print
        }' || true)
    complain "$folder/ includes beyond $*" "$found"
}

may_include runtime runtime
may_include generator generator runtime
may_include inistore inistore runtime
may_include settings settings generator inistore runtime
may_include cli cli settings generator inistore runtime
may_include ui/widgets ui/widgets runtime
may_include ui/pane ui/pane ui/widgets runtime
may_include ui/about ui/about ui/widgets runtime
may_include ui/options ui/options ui/widgets settings generator inistore runtime
may_include app app ui/widgets ui/pane ui/about ui/options settings generator inistore runtime

# Only ui/ and app/ see Qt. Headers of the tree, by the list above; no file
# stands in ui/ itself.
complain "the core and the filter include Qt" "$(grep -rnE --include='*.h' --include='*.cpp' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q|Qsci/)' runtime generator inistore settings cli || true)"
complain "files in ui/ that belong to no library" "$(find ui -maxdepth 1 \( -name '*.h' -o -name '*.cpp' \))"

[ $status -eq 0 ] && echo "layers: every include keeps to its layer"
exit $status
