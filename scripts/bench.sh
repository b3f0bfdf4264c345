#!/bin/sh
# Runs every benchmark against a build folder (default: build).
set -eu
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
"$build/bin/generator_bench"
sh "$here/bench/cli-vs-peers.sh" "$build"
for bench in "$build"/bin/pane_bench* "$build"/bin/generate_bench; do
    [ -x "$bench" ] && QT_QPA_PLATFORM=offscreen "$bench"
done
if [ -x "$build/bin/quotary" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a "$here/bench/clipboard-vs-filter.py" "$build"
fi
