#!/bin/sh
# End to end, through the desktop's accessibility bus: with accessibility on
# and a listener registered as a screen reader registers, the panes tell of
# every change of their text, with its place in characters: typing and
# pasting in the input pane, Generate's result in the output pane, a second
# Generate replacing it, a reloaded file replacing the input, and whatever
# takes text away: Backspace, Delete, typing over a selection, Ctrl+A Delete,
# the Clear commands and a text set by the program.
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

# Taken away by the keys: Backspace and Delete, one character each, at the
# end of "second" and at the start of the text.
xdotool key --delay 20 F7 ctrl+End BackSpace
expect_told '["delete", 11, "d"]' "Backspace"
xdotool key --delay 20 ctrl+Home Delete
expect_told '["delete", 0, "f"]' "Delete"
# Typed over a selection: the selection goes, the typed text comes.
xdotool key --delay 20 shift+End
xdotool type --delay 20 "Z"
expect_told '["delete", 0, "irst"]' "typing over a selection"
expect_told '["insert", 0, "Z"]' "typing over a selection"
# The whole text selected and deleted.
xdotool key --delay 20 ctrl+a Delete
expect_told '["delete", 0, "Z\nsecon"]' "Ctrl+A Delete"

# The Clear commands empty a pane: the output by Ctrl+F8, the input by
# Ctrl+F7 once it holds text again.
xdotool type --delay 20 "ab"
expect_told '["insert", 1, "b"]' "typing"
xdotool key --delay 20 ctrl+F8
expect_told "[\"delete\", 0, \"  MyString := 'It''sx'#13#10 +\n              'y';\"]" "Ctrl+F8"
xdotool key --delay 20 ctrl+F7
expect_told '["delete", 0, "ab"]' "Ctrl+F7"

# What the window is made of, as a screen reader walks it: the window a
# frame, its tool bar a tool bar; the prefix a spin box, reached by Alt+P; no
# button without a name (the tool bar's gaps are separators).
tree() {
    "$(dirname "$0")/atspi_tree.py" dump >"$work/tree" 2>>"$work/listener.log" ||
        fail "the accessibility tree could not be read"
}
xdotool key --delay 20 alt+p
tree
grep -qP '\tframe\tDromvale Quotary 1\.1\t' "$work/tree" || { cat "$work/tree" >&2; fail "the window is no frame"; }
grep -qP '\tspin box\tPrefix:\t.*\tfocused showing$' "$work/tree" || { cat "$work/tree" >&2; fail "the prefix is no focused spin box"; }
! grep -qP '\t(push button|toggle button)\t\t' "$work/tree" || { cat "$work/tree" >&2; fail "a button without a name"; }
grep -qP '\tseparator\t' "$work/tree" || fail "the tool bar's gaps are no separators"
grep -qP '\ttool bar\t' "$work/tree" || fail "the tool bar is no tool bar"

# The About box's address: a link that the screen reader can press, which
# opens its menu: a window more on the screen (a pop-up, which the tree does
# not hold).
shown_windows() {
    xdotool search --onlyvisible --classname quotary 2>/dev/null | wc -l
}
xdotool key --delay 20 ctrl+i
tries=0
until grep -qP '\tlink\twww\.dromvale\.example\.org\tPress' "$work/tree"; do
    tries=$((tries + 1))
    [ $tries -ge 50 ] && { cat "$work/tree" >&2; fail "the About box's address is no link to press"; }
    sleep 0.1
    tree
done
before=$(shown_windows)
"$(dirname "$0")/atspi_tree.py" do link www.dromvale.example.org Press ||
    fail "the address could not be pressed"
tries=0
until [ "$(shown_windows)" -gt "$before" ]; do
    tries=$((tries + 1))
    [ $tries -ge 50 ] && fail "pressing the address opened no menu"
    sleep 0.1
done
xdotool key --delay 20 Escape
