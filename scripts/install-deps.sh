#!/bin/sh
# Installs the Debian packages that the build, the tests and the benchmarks need,
# and only those that are missing, so a second run is quick and changes nothing.
set -eu

PACKAGES="
build-essential
cmake
ninja-build
pkg-config
qt6-base-dev
libqt6svg6
libqt6dbus6
libxcb1-dev
libqscintilla2-qt6-dev
libjpeg-dev
libgtest-dev
libgmock-dev
libbenchmark-dev
xvfb
xauth
xdotool
xclip
dbus
python3-xlib
vim
emacs-nox
at-spi2-core
python3-dbus
python3-gi
x11-apps
x11-utils
imagemagick
fonts-liberation2
fonts-dejavu-core
python3
clang
clang-format
libclang-rt-14-dev
fp-compiler
fp-units-rtl
time
dpkg-dev
file
librsvg2-bin
desktop-file-utils
appstream
lintian
groff-base
zsh
qt6ct
qt6-wayland
wl-clipboard
xfce4-clipman
copyq
parcellite
gpaste-2
weston
sway
mutter
xwayland
"

missing=""
for pkg in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $pkg" ;;
    esac
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi

echo "Installing:$missing"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
