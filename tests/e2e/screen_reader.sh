#!/bin/sh
# End to end, through the desktop's accessibility bus: with accessibility on
# and a listener registered as a screen reader registers, the panes tell of
# every change of their text, with its place in characters: typing and
# pasting in the input pane, Generate's result in the output pane, a second
# Generate replacing it, and a reloaded file replacing the input.
set -eu

program=$1
# A session bus of its own, which starts the accessibility bus on demand.
if [ "${QUOTARY_E2E_BUS:-}" != 1 ]; then
    exec env QUOTARY_E2E_BUS=1 dbus-run-session -- "$0" "$@"
fi
. "$(dirname "$0")/e2e_lib.sh"
e2e_begin "$@"

# Accessibility on, as the desktop's setting turns it on.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null
events="$work/events"
"$(dirname "$0")/atspi_text_events.py" "$events" 2>>"$work/listener.log" &
listener=$!
trap 'kill "$listener" 2>/dev/null || true; cleanup' EXIT

# Polls the listener's file, for at most five seconds, until it holds the
# line; the lines are JSON arrays: kind, offset, text.
expect_told() {
    tries=0
    until grep -qxF -- "$1" "$events" 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -ge 50 ] && { cat "$events" >&2; fail "$2: not told $1"; }
        sleep 0.1
    done
}

expect_told '["listening"]' "the listener"
start_program

# Typed into the input pane, one character at a time.
xdotool key --delay 20 F7
xdotool type --delay 20 "It's"
expect_told '["insert", 3, "s"]' "typing"

# Generate: the declaration comes into the output pane.
xdotool key --delay 20 F9
expect_told "[\"insert\", 0, \"  MyString := 'It''s';\"]" "Generate"

# Pasted at the input's end; Generate again replaces the output.
printf 'x\ny' | xclip -i -selection clipboard
expect_clipboard "$(printf 'x\ny')" "the text to paste"
xdotool windowfocus --sync "$window"
xdotool key --delay 20 F7 ctrl+v
expect_told '["insert", 4, "x\ny"]' "paste"
xdotool key --delay 20 F9
expect_told "[\"delete\", 0, \"  MyString := 'It''s';\"]" "Generate again"
expect_told "[\"insert\", 0, \"  MyString := 'It''sx'#13#10 +\n              'y';\"]" "Generate again"

# A file loaded by Reload replaces the input's text.
printf 'first\r\nsecond\r\n' >"$work/text.txt"
xdotool key --delay 20 alt+f ctrl+a
xdotool type --delay 5 "$work/text.txt"
xdotool key --delay 20 F5
expect_told "[\"delete\", 0, \"It'sx\ny\"]" "Reload"
expect_told '["insert", 0, "first\nsecond"]' "Reload"
