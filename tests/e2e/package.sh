#!/bin/sh
# Builds the Debian package with CPack from a build folder, has lintian judge
# it (any error or warning fails), unpacks it into a throwaway root and checks
# it as an installed system would see it: what lands where below /usr (the
# same files as cmake --install puts there), the dependencies that
# dpkg-shlibdeps found, the run-time plugins and the recommended completion,
# the desktop entry and the AppStream file (validated where their tools are
# installed), both programs' --version (the window's without a display), and
# the filter of a system-wide install reading a user's settings from
# ~/.config/quotary.
# Usage: tests/e2e/package.sh <build folder>
set -eu

build=$(cd "${1:?build folder}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/out/quotary_*.deb)

lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian"; }

dpkg-deb -x "$deb" "$work/root"
root=$work/root

for file in bin/quotary bin/quotary-cli share/applications/quotary.desktop \
    share/metainfo/org.example.dromvale.Quotary.metainfo.xml \
    share/icons/hicolor/scalable/apps/quotary.svg \
    share/man/man1/quotary.1.gz share/man/man1/quotary-cli.1.gz \
    share/doc/quotary/copyright share/doc/quotary/changelog.gz \
    share/bash-completion/completions/quotary-cli \
    share/zsh/vendor-completions/_quotary-cli; do
    [ -f "$root/usr/$file" ] || fail "no /usr/$file in the package"
done
for size in 48 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/quotary.png
    [ -f "$png" ] || fail "no $size pixel icon"
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "$png is not $size wide"
done

# cmake --install puts the same files in place.
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
[ "$(cd "$root" && find . -type f | sort)" = "$(cd "$work/stage" && find . -type f | sort)" ] ||
    fail "cmake --install and the package differ"

[ "$(dpkg-deb -f "$deb" Recommends)" = "bash-completion, wl-clipboard" ] ||
    fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqscintilla2-qt6 libqt6svg6 qt6-qpa-plugins; do
    case "$depends" in
        *"$needed"*) ;;
        *) fail "Depends lacks $needed: $depends" ;;
    esac
done

entry=$root/usr/share/applications/quotary.desktop
grep -qx 'Exec=quotary %F' "$entry" || fail "Exec of the entry: $(grep Exec "$entry")"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate \
        "$root/usr/share/metainfo/org.example.dromvale.Quotary.metainfo.xml" >"$work/as.log" 2>&1 ||
        { cat "$work/as.log" >&2; fail "appstreamcli validate"; }
fi

version=$("$root/usr/bin/quotary-cli" --version) || fail "quotary-cli --version"
[ "$(echo "$version" | head -n 1)" = "quotary-cli (Quotary) 1.1" ] || fail "quotary-cli --version: $version"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/quotary" --version) ||
    fail "quotary --version without a display"
[ "$(echo "$version" | head -n 1)" = "quotary (Quotary) 1.1" ] || fail "quotary --version: $version"

# A user who may not write the program's folder: the settings come from the
# user's configuration folder (a third comment style shows they were read).
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    mkdir -p "$work/config/quotary"
    printf '[CommentStyles]\nCSName1=Slashes\nCSCommentString1=// %%s\n' \
        >"$work/config/quotary/Quotary.ini"
    chmod -R a+rX "$work"
    out=$(printf 'x\n' | setpriv --reuid=65534 --regid=65534 --clear-groups \
        env HOME=/nonexistent XDG_CONFIG_HOME="$work/config" "$root/usr/bin/quotary-cli" -s 1 -p 0) ||
        fail "quotary-cli as an ordinary user"
    [ "$out" = "// x
MyString := 'x';" ] || fail "settings of ~/.config not read: $out"
    [ ! -e "$root/usr/bin/Quotary.ini" ] || fail "a settings file beside the installed program"
fi
echo "PASS"
