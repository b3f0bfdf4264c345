#!/bin/sh
# End to end: the window's command line. --help and --version answer without
# a display and open no window; an unknown option is a usage error; Qt's own
# options still work; a FILE is loaded at start, so that Quick Generate
# copies its declaration; the window's class names no version.
set -eu

program=$1
. "$(dirname "$0")/e2e_lib.sh"

# Without any display at all, before e2e_begin brings one.
if [ "${QUOTARY_E2E_DISPLAY:-}" != 1 ]; then
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help) ||
        fail "--help without a display"
    case "$out" in "Usage: quotary [OPTION]... [FILE]..."*) ;; *) fail "--help: $out" ;; esac
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" -style Fusion --version) ||
        fail "--version without a display"
    [ "$(echo "$out" | head -n 1)" = "quotary (Quotary) 1.1" ] || fail "--version: $out"
fi
e2e_begin "$@"

status=0
err=$(QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" "$program" --frobnicate 2>&1 >/dev/null) ||
    status=$?
[ "$status" = 2 ] || fail "--frobnicate ended with $status"
[ "$err" = "quotary: unrecognized option '--frobnicate'
Try 'quotary --help' for more information." ] || fail "--frobnicate said: $err"

printf "It's here\n" >"$work/input.txt"
(cd "$work" && QT_QPA_PLATFORM=xcb exec ./quotary -style Fusion input.txt >>"$work/out.log" 2>&1) &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Dromvale Quotary 1\.1$' | head -n 1)
[ -n "$window" ] || fail "the window did not appear"
xdotool windowfocus --sync "$window"
xprop -id "$window" WM_CLASS | grep -q '"quotary", "Quotary"' ||
    fail "class: $(xprop -id "$window" WM_CLASS)"
xdotool key --delay 20 shift+F9
expect_clipboard "  MyString := 'It''s here';" "Quick Generate of the file named at start"
kill -TERM "$pid"
expect_program_end "SIGTERM"
grep -q "^LastFile=$work/input.txt" "$work/Quotary.ini" || fail "the file was not remembered: $(cat "$work/Quotary.ini")"
echo "PASS"
