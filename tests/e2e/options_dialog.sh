#!/bin/sh
# End to end: F12 opens the Options dialog in the real window; the keyboard
# alone changes the line break to #10 and the tabs to #9 codes and presses
# Enter for OK. The settings file holds the two new keys at once, byte for
# byte, and the next Generate writes them. F12 again and Escape change
# nothing. A ready-made form added with its button reaches the file on OK
# alone.
set -eu

program=$1
. "$(dirname "$0")/e2e_lib.sh"
e2e_begin "$@"

open_options() {
    xdotool windowfocus --sync "$window"
    xdotool key --delay 20 F12
    options=$(timeout 10 xdotool search --sync --onlyvisible --name '^Options$' | head -n 1)
    [ -n "$options" ] || fail "F12 did not open the Options dialog"
}

expect_options_closed() {
    tries=0
    while xdotool search --onlyvisible --name '^Options$' >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -ge 50 ] && fail "$1: the Options dialog did not close"
        sleep 0.1
    done
}

settings="$work/Quotary.ini"
expected="$work/expected.ini"
start_program
settings_file MyString 0 >"$expected"
expect_file "$settings" "$expected" "first start"

# Alt+B: the line break, one down to #10; Alt+T: the tabs, one down to #9;
# Enter: OK.
open_options
xdotool key --delay 50 alt+b Down alt+t Down Return
expect_options_closed "Enter"
settings_file MyString 0 'LineBreak=lf\r\nTabsAs=code\r\n' >"$expected"
expect_file "$settings" "$expected" "after OK"

# The next Generate, of a text with a tab pasted into the input pane, copied
# by Quick Generate.
printf 'a\tb\nc' | xclip -i -selection clipboard
expect_clipboard "$(printf 'a\tb\nc')" "the text to paste"
xdotool windowfocus --sync "$window"
xdotool key --delay 20 F7 ctrl+v shift+F9
expect_clipboard "$(printf "  MyString := 'a'#9'b'#10 +\n              'c';")" "Generate after OK"

# Escape leaves everything as it is.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
open_options
xdotool key --delay 50 alt+b Down Down Escape
expect_options_closed "Escape"
expect_file "$settings" "$expected" "after Escape"

# A ready-made form: Alt+W to the forms' page, Alt+R to their list, Tab past
# Add to the first ready-made form's button, Space adds it. The file gains
# nothing until OK, and nothing at all after Escape; after Enter, the form.
open_options
xdotool key --delay 50 alt+w alt+r Tab Tab space
sleep 0.5
expect_file "$settings" "$expected" "a ready-made form added, before OK"
xdotool key --delay 50 Escape
expect_options_closed "Escape after a form was added"
expect_file "$settings" "$expected" "a ready-made form added, then Escape"
open_options
xdotool key --delay 50 alt+w alt+r Tab Tab space Return
expect_options_closed "Enter after a form was added"
{
    settings_file MyString 0 'LineBreak=lf\r\nTabsAs=code\r\n'
    printf '[BuildForms]\r\nBFName1=TStrings, Add per line\r\nBFPerLine1=True\r\n'
    printf 'BFBefore1=\r\nBFLineBefore1=%%s.Add(\r\nBFLineAfter1=);\r\nBFBetween1=\r\n'
    printf 'BFAfter1=\r\n\r\n'
} >"$expected"
expect_file "$settings" "$expected" "a ready-made form added, then Enter"

kill -TERM "$pid"
expect_program_end "SIGTERM"
expect_file "$settings" "$expected" "after the program ended"
echo "PASS"
