#!/bin/sh
# Starts the program from a build folder (default: build).
set -eu
build=${1:-build}
if [ -x "$build/bin/quotary" ]; then
    exec "$build/bin/quotary"
fi
"$build/bin/quotary-cli" --help
printf 'It'"'"'s a\n\tsample\n' | "$build/bin/quotary-cli" --name Sample
