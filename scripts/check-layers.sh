#!/bin/sh
# Checks which folders may include which, so that the plain-C++ core never
# leans on the GUI: the core includes no Qt and nothing of ui/ or app/; the
# filter includes nothing of ui/ or app/ either; ui/ includes nothing of app/.
# Usage: scripts/check-layers.sh [source-root]
set -eu
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
status=0

# forbid <folders> <pattern> <why>: no #include in those folders matches.
forbid() {
    folders=$1 pattern=$2 why=$3
    found=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*$pattern" $folders || true)
    if [ -n "$found" ]; then
        echo "$why:" >&2
        echo "$found" >&2
        status=1
    fi
}

forbid "runtime generator inistore settings cli" '[<"](Q|Qsci/)' "the core and the filter include Qt"
forbid "runtime generator inistore settings cli" '"(ui|app)/' "the core and the filter include the GUI"
forbid "ui" '"app/' "ui/ includes the application"
forbid "runtime" '"(generator|inistore|settings|cli)/' "runtime/ includes a layer above it"
forbid "generator inistore" '"(settings|cli)/' "generator/ or inistore/ includes a layer above it"
forbid "settings" '"cli/' "settings/ includes the filter"

[ $status -eq 0 ] && echo "layers: every include keeps to its layer"
exit $status
