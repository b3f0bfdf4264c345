#!/bin/sh
# Takes pictures of the main window under a virtual X display of 1600 by 1000
# pixels, at scale factor 1 and 2 and with a dark palette (the qt6ct theme's
# "darker" scheme with Fusion): for each, at the start size, at the least
# size and filling the screen, as <look>-start.png, <look>-least.png and
# <look>-max.png, the frame's position on the screen in each name's log line.
# Usage: docs/make-desktop-screenshots.sh <build folder> <output folder>
set -eu

build=$(cd "${1:?build folder}" && pwd)
out=$(mkdir -p "${2:?output folder}" && cd "$2" && pwd)
program=$build/bin/quotary
screen=1600x1000x24
. "$(dirname "$0")/../tests/e2e/e2e_lib.sh"
e2e_begin "$build" "$out"
mkdir -p "$work/config/qt6ct" "$work/runtime"
chmod 700 "$work/runtime"
printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
    >"$work/config/qt6ct/qt6ct.conf"
printf "It's a sample text\n\tover two lines\n" >"$work/sample.txt"
cd "$work"

# shoot <name>: the window as it is on the screen, cut out of the screen.
shoot() {
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1.png"
    echo "$1: ${WIDTH}x${HEIGHT} at ${X},${Y}"
}

# take <look> <environment...>: the three pictures of one look.
take() {
    look=$1
    shift
    rm -f Quotary.ini
    start_program XDG_RUNTIME_DIR="$work/runtime" "$@" sample.txt
    xdotool key --delay 20 F9
    xdotool mousemove 0 999
    shoot "$look-start"
    # No window manager runs under Xvfb: the window is given the least size
    # that it asks the window manager for, and the screen's size stands for
    # maximising.
    least=$(xprop -id "$window" WM_NORMAL_HINTS | sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p')
    # shellcheck disable=SC2086
    xdotool windowsize "$window" $least
    shoot "$look-least"
    xdotool windowmove "$window" 0 0 windowsize "$window" 100% 100%
    shoot "$look-max"
    kill -TERM "$pid"
    expect_program_end "$look: SIGTERM"
}

take scale1 QT_SCALE_FACTOR=1
take scale2 QT_SCALE_FACTOR=2
take dark QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$work/config"
