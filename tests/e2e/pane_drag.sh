#!/bin/sh
# End to end: dragging text with the mouse. A selection dragged from the
# input pane into the output pane is copied there and stays in the input
# pane; a selection dragged inside one pane moves, and Undo takes the move
# back.
set -eu

program=$1
. "$(dirname "$0")/e2e_lib.sh"
e2e_begin "$@"

start_program
eval "$(xdotool getwindowgeometry --shell "$window")"

# Client rows: the options panel is 131 high, the input pane 173, then the
# splitter (4) and the output pane's caption strip (24). Text lines are 16
# pixels high; the text starts right of the gutter, near x = 49, so x = 51
# drops before the first character and x = 100 is inside the text.
input_line1=$((Y + 131 + 8))
output_line1=$((Y + 131 + 173 + 4 + 24 + 8))
text_x=$((X + 100))
line_start_x=$((X + 51))

# Presses the left button at $1,$2 and releases it at $3,$4, moving in steps
# so that the drag starts and the target sees it.
drag() {
    xdotool mousemove "$1" "$2" mousedown 1
    sleep 0.2
    steps=10
    i=1
    while [ $i -le $steps ]; do
        xdotool mousemove $(($1 + ($3 - $1) * i / steps)) $(($2 + ($4 - $2) * i / steps))
        sleep 0.05
        i=$((i + 1))
    done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.3
}

# Copies the whole text of the pane that key $1 focuses.
pane_text_is() {
    xdotool windowfocus --sync "$window"
    xdotool key --delay 20 "$1" ctrl+a ctrl+c
    expect_clipboard "$2" "$3"
}

# Between the panes: a copy.
xdotool key --delay 20 F7
xdotool type --delay 10 "the dragged words are here"
xdotool key --delay 20 ctrl+a
drag "$text_x" "$input_line1" "$line_start_x" "$output_line1"
pane_text_is F7 "the dragged words are here" "input pane after the drag"
pane_text_is F8 "the dragged words are here" "output pane after the drag"

# Inside one pane: a move, and one Undo takes it back. The selection is the
# whole first line, dropped at the start of the second line.
xdotool key --delay 20 F7 ctrl+End Return
xdotool type --delay 10 "second line here"
xdotool key --delay 20 ctrl+Home shift+End
drag "$text_x" "$input_line1" "$line_start_x" $((input_line1 + 16))
pane_text_is F7 "$(printf '\nthe dragged words are heresecond line here')" "input pane after a move"
xdotool key --delay 20 ctrl+z
pane_text_is F7 "$(printf 'the dragged words are here\nsecond line here')" "input pane after Undo"

echo "PASS"
