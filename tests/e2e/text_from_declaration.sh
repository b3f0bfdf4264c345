#!/bin/sh
# End to end: the way back in the real window. A declaration copied from code
# is pasted into the output pane with Ctrl+V, Ctrl+F9 turns it into its text
# in the input pane and its name into the name field; both are copied out and
# checked byte for byte.
set -eu

program=$1
. "$(dirname "$0")/e2e_lib.sh"
e2e_begin "$@"

start_program

# A declaration as it stands in code, with a comment above it.
printf "{ select }\n    Query = 'select *'#13#10 +\n            'from t where n = ''x''';\n" |
    xclip -i -selection clipboard
# F8: to the output pane; paste; Ctrl+F9.
xdotool key --delay 20 F8 ctrl+v ctrl+F9

# The input pane has the focus and holds the text.
printf 'sentinel' | xclip -i -selection clipboard
expect_clipboard "sentinel" "clipboard reset"
xdotool key --delay 20 ctrl+a ctrl+c
expect_clipboard "$(printf "select *\nfrom t where n = 'x'")" "the input pane"

# Alt+N: the name field holds the identifier found.
xdotool key --delay 20 alt+n ctrl+a ctrl+c
expect_clipboard "Query" "the name field"

kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "PASS"
