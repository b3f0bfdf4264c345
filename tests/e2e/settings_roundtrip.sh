#!/bin/sh
# End to end: the program remembers its user. Started in a temporary copy of
# its folder, it creates "Quotary.ini" there; the name and the form are
# changed from the keyboard and the window is closed with a click on its
# Close button; the file then holds them byte for byte, and the next start
# generates with them. Last, SIGTERM with the About box open ends the program
# the same way, so the options of that run are kept as well.
set -eu

program=$1
. "$(dirname "$0")/e2e_lib.sh"
e2e_begin "$@"

cp "$program" "$work/"
settings="$work/Quotary.ini"
expected="$work/expected.ini"

# First start: the file is created with the defaults.
start_program
settings_file MyString 0 >"$expected"
expect_file "$settings" "$expected" "first start"

# Alt+N: a new name; Alt+B and two steps down: "Intial. Var.".
xdotool key --delay 20 alt+n ctrl+a
xdotool type --delay 10 "Saved"
xdotool key --delay 20 alt+b Down Down
# The Close button is the last tool-bar item, 30 wide, at the right end of the
# 38-pixel tool bar at the top.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH - 20)) $((Y + 19)) click 1
expect_program_end "Close button"
settings_file Saved 2 >"$expected"
expect_file "$settings" "$expected" "after the Close button"

# Second start: Quick Generate uses the name and the form that were kept.
start_program
xdotool key --delay 20 F7
xdotool type --delay 10 "abc"
xdotool key --delay 20 shift+F9
expect_clipboard "  Saved : String = 'abc';" "Quick Generate after a restart"
kill -TERM "$pid"
expect_program_end "SIGTERM while minimised"
settings_file Saved 2 >"$expected"
expect_file "$settings" "$expected" "after SIGTERM while minimised"

# Third start: a new name, the About box open, then SIGTERM.
start_program
xdotool key --delay 20 alt+n ctrl+a
xdotool type --delay 10 "ByTerm"
xdotool key --delay 20 ctrl+i
timeout 10 xdotool search --sync --onlyvisible --name '^Info$' >/dev/null ||
    fail "the About box did not open"
kill -TERM "$pid"
expect_program_end "SIGTERM with the About box open"
settings_file ByTerm 2 >"$expected"
expect_file "$settings" "$expected" "after SIGTERM with the About box open"

echo "PASS"
