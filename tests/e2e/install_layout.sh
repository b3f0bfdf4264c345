#!/bin/sh
# Installs the build into a temporary prefix and checks what lands where: both
# programs in bin (the settings file will live beside them), the desktop entry
# naming the installed program by its full path, and the icon in the hicolor
# theme. A staged install (DESTDIR) keeps the final path in the entry.
set -eu

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

check_layout() {
    root=$1 prefix=$2
    for program in quotary quotary-cli; do
        [ -x "$root$prefix/bin/$program" ] || fail "no $prefix/bin/$program"
    done
    entry="$root$prefix/share/applications/quotary.desktop"
    [ -f "$entry" ] || fail "no desktop entry"
    grep -qx "Exec=\"$prefix/bin/quotary\"" "$entry" || fail "Exec of $entry: $(grep Exec "$entry")"
    grep -qx "Icon=quotary" "$entry" || fail "Icon of $entry"
    [ -f "$root$prefix/share/icons/hicolor/scalable/apps/quotary.svg" ] || fail "no icon"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$entry" || fail "desktop-file-validate"
    fi
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_layout "" "$work/prefix"

DESTDIR="$work/stage" cmake --install "$build" --prefix "/opt/quo tary" >/dev/null
check_layout "$work/stage" "/opt/quo tary"
echo "PASS"
