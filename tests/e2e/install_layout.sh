#!/bin/sh
# Installs the build into a temporary prefix and checks what lands where: both
# programs in bin, the desktop entry (which names the program, found on the
# PATH), the icon in the hicolor theme as SVG and PNG, the AppStream file, the
# manual pages and the completions (zsh's in site-functions outside /usr). A
# staged install (DESTDIR) lands below the stage. Last, a fresh configuration
# installs below /usr/local whoever configured it, so that installing as
# another user never writes into the first one's home.
# Usage: tests/e2e/install_layout.sh <build folder> <source folder>
set -eu

build=$1
source=$2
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
    grep -qx "Exec=quotary %F" "$entry" || fail "Exec of $entry: $(grep Exec "$entry")"
    grep -qx "Icon=quotary" "$entry" || fail "Icon of $entry"
    grep -qx "StartupWMClass=Quotary" "$entry" || fail "StartupWMClass of $entry"
    grep -qx "Categories=Development;" "$entry" || fail "Categories of $entry"
    for file in share/icons/hicolor/scalable/apps/quotary.svg \
        share/icons/hicolor/48x48/apps/quotary.png \
        share/icons/hicolor/128x128/apps/quotary.png \
        share/icons/hicolor/256x256/apps/quotary.png \
        share/metainfo/org.example.dromvale.Quotary.metainfo.xml \
        share/man/man1/quotary.1.gz share/man/man1/quotary-cli.1.gz \
        share/doc/quotary/copyright share/doc/quotary/changelog.gz \
        share/lintian/overrides/quotary \
        share/bash-completion/completions/quotary-cli \
        share/zsh/site-functions/_quotary-cli; do
        [ -f "$root$prefix/$file" ] || fail "no $prefix/$file"
    done
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$entry" || fail "desktop-file-validate"
    fi
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_layout "" "$work/prefix"

DESTDIR="$work/stage" cmake --install "$build" --prefix "/opt/quo tary" >/dev/null
check_layout "$work/stage" "/opt/quo tary"

# Only the plain part is configured: the prefix is decided before any target.
HOME=/home/someone cmake -S "$source" -B "$work/fresh" -DQUOTARY_GUI=OFF -DQUOTARY_TESTS=OFF \
    -DQUOTARY_BENCHMARKS=OFF -DQUOTARY_FUZZERS=OFF >/dev/null
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$work/fresh/CMakeCache.txt")
[ "$prefix" = /usr/local ] || fail "the default prefix is $prefix"
echo "PASS"
