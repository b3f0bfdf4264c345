#!/bin/bash
# End to end: the clipboard conversion on the desktops people run, each
# started for real and headless, all at once: X11 alone and with the
# clipboard managers xfce4-clipman, CopyQ, GPaste and Parcellite; Xwayland
# under Weston, Sway and Mutter; Wayland without DISPLAY under Sway and
# Weston. On each, a text that is not UTF-8 is put on the clipboard, the
# conversion runs, and the clipboard must hold the declaration's bytes once
# the command has ended and again 10 seconds later, the clipboard manager
# still running; under native Wayland the way back must give the text's
# bytes again. A table of what each desktop's clipboard held is printed.
# Usage: clipboard_desktops.sh <quotary> <quotary-cli>
set -eu

here=$(cd "$(dirname "$0")" && pwd)
# The desktops that one test run starts, each a scenario below.
desktops=${DESKTOPS:-"x11 xfce4-clipman copyq gpaste parcellite weston-xwayland sway-xwayland
mutter-xwayland sway-wayland weston-wayland"}
# The user Sway runs as: it refuses to run as root.
nobody=65534

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits at most ten seconds until the command $2... succeeds; $1 names it.
wait_for() {
    what=$1
    shift
    for _ in $(seq 100); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "$what did not start"
}

# The Xwayland display that a compositor's log $1 names, or the display
# whose socket the user $2 made after the file $3.
xwayland_display() {
    shown=$(grep -oE '(listening on display|public X11 display) :[0-9]+' "$1" | grep -oE ':[0-9]+' |
        head -n 1 || true)
    if [ -z "$shown" ] && [ -n "${2:-}" ]; then
        socket=$(find /tmp/.X11-unix -user "$2" -newer "$3" -name 'X*' | head -n 1)
        [ -n "$socket" ] && shown=:${socket##*/X}
    fi
    [ -n "$shown" ] && echo "$shown"
}

# Starts an X server of its own and sets DISPLAY.
start_xvfb() {
    exec 5>"$home/display"
    Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$home/xvfb.log" 2>&1 &
    wait_for "Xvfb" grep -q . "$home/display"
    export DISPLAY=:$(head -n 1 "$home/display")
}

# Starts the compositor $1 (weston, sway or mutter) with or without
# Xwayland ($2: xwayland or wayland) and sets WAYLAND_DISPLAY, and DISPLAY
# to Xwayland's or to nothing. Weston runs nested on an X server of its own,
# which gives its seat the keyboard that Wayland's clipboard needs.
start_compositor() {
    log=$home/compositor.log
    : >"$log"
    touch "$home/started"
    xwayland=disable
    [ "$2" = xwayland ] && xwayland=enable
    case $1 in
    weston)
        start_xvfb
        weston --backend=x11-backend.so --socket=wayland-q \
            $([ $xwayland = enable ] && echo --xwayland) >"$log" 2>&1 &
        ;;
    sway)
        chown "$nobody" "$XDG_RUNTIME_DIR" "$home"
        echo "xwayland $xwayland" >"$home/sway.conf"
        setpriv --reuid=$nobody --regid=$nobody --clear-groups env HOME="$home" \
            WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
            sway -c "$home/sway.conf" >"$log" 2>&1 &
        ;;
    mutter)
        mutter --headless --wayland --virtual-monitor 1024x768 --wayland-display=wayland-q \
            >"$log" 2>&1 &
        ;;
    esac
    unset DISPLAY
    # Sway names its socket itself.
    wait_for "$1" compgen -G "$XDG_RUNTIME_DIR/wayland-?"
    socket=$(compgen -G "$XDG_RUNTIME_DIR/wayland-?" | head -n 1)
    export WAYLAND_DISPLAY=${socket##*/}
    if [ "$2" = wayland ]; then
        # A seat that a client can use comes after the socket.
        wait_for "$1's seat" sh -c '! wl-paste --list-types 2>&1 | grep -q seat'
    else
        # Weston and Sway start Xwayland when a client first comes.
        wait_for "$1's Xwayland" xwayland_display "$log" "$nobody" "$home/started"
        export DISPLAY=$(xwayland_display "$log" "$nobody" "$home/started")
        auth=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1 || true)
        [ -z "$auth" ] || export XAUTHORITY=$auth
    fi
}

# Runs a command as the desktop's user: Sway's Xwayland lets no one else in.
as_user() {
    if [ "$user" = root ]; then
        "$@"
    else
        setpriv --reuid=$nobody --regid=$nobody --clear-groups env HOME="$home" "$@"
    fi
}

# The clipboard's bytes into the file $1, or its text from standard input,
# through X11 or Wayland as the desktop offers them to a client.
read_clipboard() {
    if [ -n "${DISPLAY:-}" ]; then
        as_user timeout 5 xclip -o -selection clipboard >"$1" 2>/dev/null || true
    else
        timeout 5 wl-paste --no-newline >"$1" 2>/dev/null || true
    fi
}
put_clipboard() {
    if [ -n "${DISPLAY:-}" ]; then
        as_user xclip -i -selection clipboard
    else
        wl-copy
    fi
}

# What the clipboard holds against the file $1: "ok" or what differs.
judge() {
    read_clipboard "$home/clipboard"
    if cmp -s "$home/clipboard" "$1"; then
        echo ok
    elif [ -s "$home/clipboard" ]; then
        echo "other text: $(head -c 40 "$home/clipboard" | tr '\n' ' ')"
    else
        echo empty
    fi
}

# One desktop, in a session bus, a home and a runtime folder of its own;
# its line of the table goes to $work/result.$1.
scenario() {
    name=$1
    home=$work/$name
    mkdir -p "$home/runtime"
    chmod 700 "$home/runtime"
    export HOME=$home XDG_RUNTIME_DIR=$home/runtime XDG_CONFIG_HOME=$home/config
    user=root
    manager=
    case $name in
    x11) start_xvfb ;;
    xfce4-clipman | copyq | parcellite)
        start_xvfb
        manager=$name
        ;;
    gpaste)
        start_xvfb
        manager=/usr/libexec/gpaste/gpaste-daemon
        ;;
    sway-xwayland)
        start_compositor sway xwayland
        user=nobody
        ;;
    *-xwayland) start_compositor "${name%-xwayland}" xwayland ;;
    *-wayland) start_compositor "${name%-wayland}" wayland ;;
    esac
    if [ -n "$manager" ]; then
        "$manager" >"$home/manager.log" 2>&1 &
        manager_pid=$!
        # Each manager watches the clipboard once it is up: it keeps this text.
        sleep 2
        printf 'before' | put_clipboard
        sleep 1
        kill -0 "$manager_pid" || fail "$name ended: $(cat "$home/manager.log")"
    fi
    printf 'caf\351 it'\''s\n' >"$home/text"
    "$cli" --no-settings <"$home/text" | head -c -1 >"$home/declaration"
    put_clipboard <"$home/text"
    status=0
    as_user "$work/quotary" --to-declaration >"$home/said" 2>&1 || status=$?
    [ "$status" = 0 ] || fail "$name: exit status $status: $(cat "$home/said")"
    at_end=$(judge "$home/declaration")
    sleep 10
    later=$(judge "$home/declaration")
    note=
    if [ -n "$manager" ]; then
        kill -0 "$manager_pid" || fail "$name ended before the 10 seconds were up"
        note="CLIPBOARD_MANAGER $("$here/selection_owner.py" CLIPBOARD_MANAGER | cut -d' ' -f2)"
    fi
    back=
    if [ -z "${DISPLAY:-}" ]; then
        # The way back, from and to Wayland's clipboard.
        as_user "$work/quotary" --to-text >>"$home/said" 2>&1 || fail "$name: the way back failed"
        head -c -1 "$home/text" >"$home/text.back"
        back=", the way back $(judge "$home/text.back")"
    fi
    echo "$name|$at_end|$later|$note$back" >"$work/result.$name"
}

# Ends every process that a scenario started, those that left its session
# included: they all carry the test's mark.
end_scenarios() {
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" = $$ ] && continue
        if tr '\0' '\n' 2>/dev/null <"$environ" | grep -qxF "QUOTARY_DESKTOP_TEST=$work"; then
            kill "$pid" 2>/dev/null || true
        fi
    done
}

if [ "${1:-}" = --scenario ]; then
    work=$2
    cli=$3
    scenario "$4"
    exit 0
fi

program=$1
cli=$2
work=$(mktemp -d)
chmod 755 "$work"
export QUOTARY_DESKTOP_TEST=$work
trap 'end_scenarios; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
cp "$program" "$work/quotary"
unset DISPLAY WAYLAND_DISPLAY
for desktop in $desktops; do
    dbus-run-session -- "$0" --scenario "$work" "$cli" "$desktop" >"$work/log.$desktop" 2>&1 &
done
wait
end_scenarios
failed=0
printf '%-16s %-22s %-22s %s\n' desktop "after the command" "10 s later" notes
for desktop in $desktops; do
    if [ ! -e "$work/result.$desktop" ]; then
        echo "$desktop: $(grep -h FAIL "$work/log.$desktop" || tail -n 3 "$work/log.$desktop")"
        failed=1
        continue
    fi
    IFS='|' read -r name at_end later notes <"$work/result.$desktop"
    printf '%-16s %-22s %-22s %s\n' "$name" "$at_end" "$later" "$notes"
    case "$at_end $later $notes" in
    "ok ok"*"the way back ok" | "ok ok"*CLIPBOARD_MANAGER* | "ok ok ") ;;
    *) failed=1 ;;
    esac
done
[ $failed = 0 ] || fail "a desktop lost or changed the converted clipboard"
echo "PASS"
