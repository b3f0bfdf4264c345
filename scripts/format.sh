#!/bin/sh
# Formats the C++ sources with the repository's .clang-format, or, with
# --check, only lists the files that differ from it and fails when any do.
# Usage: scripts/format.sh [--check]
set -eu
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
    echo "clang-format not found (scripts/install-deps.sh installs it)" >&2
    exit 1
fi
sources=$(find runtime generator inistore settings cli ui app tests bench fuzz \
    -name '*.cpp' -o -name '*.h' | sort)
if [ "${1:-}" = "--check" ]; then
    # One run over every file; its warnings name the files that differ.
    # shellcheck disable=SC2086
    differing=$(clang-format --dry-run $sources 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
    if [ -n "$differing" ]; then
        echo "not formatted (run make format):" >&2
        echo "$differing" >&2
        exit 1
    fi
    echo "format: every source follows .clang-format"
else
    # shellcheck disable=SC2086
    clang-format -i $sources
fi
