#!/bin/sh
# End to end: starts the real program under Xvfb in a temporary copy of its
# folder, types a text into the input pane and a name, presses Shift+F9 and
# checks the declaration on the clipboard byte for byte; then presses F9 with
# an empty input pane and checks that nothing changed.
set -eu

program=$1
if [ "${QUOTARY_E2E_DISPLAY:-}" != 1 ]; then
    exec env QUOTARY_E2E_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Polls the clipboard until it holds the expected bytes (hex-compared, so that
# CR LF and trailing blanks count), for at most five seconds.
expect_clipboard() {
    want=$(printf '%s' "$1" | od -An -tx1 | tr -d ' \n')
    tries=0
    while :; do
        got=$(xclip -o -selection clipboard 2>/dev/null | od -An -tx1 | tr -d ' \n' || true)
        [ "$got" = "$want" ] && return 0
        tries=$((tries + 1))
        [ $tries -ge 50 ] && fail "$2: clipboard holds [$(xclip -o -selection clipboard 2>/dev/null || true)]"
        sleep 0.1
    done
}

cp "$program" "$work/"
cd "$work"
QT_QPA_PLATFORM=xcb ./quotary >"$work/out.log" 2>&1 &
pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Dromvale Quotary 1\.1$' | head -n 1)
[ -n "$window" ] || fail "the window did not appear"
# No window manager runs under Xvfb: give the window the keyboard directly.
xdotool windowfocus --sync "$window"

# F7: focus to the input pane; then two lines of text.
xdotool key --delay 20 F7
xdotool type --delay 10 "Hello, world"
xdotool key --delay 20 Return
xdotool type --delay 10 "It's here"
# Alt+N: to the name field; replace its text.
xdotool key --delay 20 alt+n ctrl+a
xdotool type --delay 10 "Greeting"
xdotool key --delay 20 shift+F9

declaration=$(printf "  Greeting := 'Hello, world'#13#10 +\r\n              'It''s here';")
expect_clipboard "$declaration" "Quick Generate"

# F9 with an empty input pane: no message, the output stays as it was.
xdotool windowfocus --sync "$window"
xdotool key --delay 20 ctrl+F7 F9
sleep 0.3
if xdotool search --onlyvisible --name '^Information$' >/dev/null 2>&1; then
    fail "F9 with an empty input pane showed a message"
fi
printf 'sentinel' | xclip -i -selection clipboard
expect_clipboard "sentinel" "clipboard reset"
# F8: to the output pane; select all and copy what it holds.
xdotool key --delay 20 F8 ctrl+a ctrl+c
expect_clipboard "$declaration" "output after F9 on an empty input"

kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "PASS"
