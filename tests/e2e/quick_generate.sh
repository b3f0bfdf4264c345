#!/bin/sh
# End to end: starts the real program under Xvfb in a temporary copy of its
# folder, types a text into the input pane and a name, presses Shift+F9 and
# checks the declaration on the clipboard byte for byte; then presses F9 with
# an empty input pane and checks that nothing changed.
set -eu

program=$1
. "$(dirname "$0")/e2e_lib.sh"
e2e_begin "$@"

start_program

# F7: focus to the input pane; then two lines of text.
xdotool key --delay 20 F7
xdotool type --delay 10 "Hello, world"
xdotool key --delay 20 Return
xdotool type --delay 10 "It's here"
# Alt+N: to the name field; replace its text.
xdotool key --delay 20 alt+n ctrl+a
xdotool type --delay 10 "Greeting"
xdotool key --delay 20 shift+F9

declaration=$(printf "  Greeting := 'Hello, world'#13#10 +\n              'It''s here';")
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
