#!/bin/sh
# End to end: the program remembers its user. Started in a temporary copy of
# its folder, it creates "Quotary.ini" there; the name and the form are
# changed from the keyboard and the window is closed with a click on its
# Close button; the file then holds them byte for byte, and the next start
# generates with them. Then SIGTERM with the About box open ends the program
# the same way, so the options of that run are kept as well. Last, a file
# that nobody may write (0444) stays as it is, also when the program runs as
# root: the start says so in one box, and the close says nothing more.
set -eu

program=$1
. "$(dirname "$0")/e2e_lib.sh"
e2e_begin "$@"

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

# Fourth start: the file is made read-only; its bytes and its inode stay.
chmod 0444 "$settings"
inode=$(stat -c %i "$settings")
start_program
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Information$' | head -n 1)
[ -n "$box" ] || fail "no notice of the read-only file"
xdotool windowfocus --sync "$box" key --delay 20 Return
xdotool windowfocus --sync "$window"
xdotool key --delay 20 alt+n ctrl+a
xdotool type --delay 10 "NotKept"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH - 20)) $((Y + 19)) click 1
# A second box would keep the program from ending.
expect_program_end "Close button with a read-only file"
expect_file "$settings" "$expected" "a read-only file after the close"
[ "$(stat -c %i.%a "$settings")" = "$inode.444" ] || fail "the read-only file was replaced"
! grep -F "$settings" "$work/out.log" || fail "the error stream names the read-only file"

echo "PASS"
