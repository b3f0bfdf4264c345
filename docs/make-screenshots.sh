#!/bin/sh
# Takes pictures of the main window under a virtual X display:
# window-start.png at the start size (the README's docs/window.png),
# window-max.png filling the screen, window-settings.png started from a
# hand-edited settings file with three comment styles (a generated output
# with its comment, the style list dropped down), about-from-window.png,
# the About box opened by Info, options-dialog.png, the Options dialog (F12)
# at its start size with two options changed, options-dialog-styles.png,
# the dialog over a settings file with thirty comment styles, a faulty one
# chosen, and options-dialog-forms.png, its page of the user's own build
# forms with a ready-made one just added.
# Usage: docs/make-screenshots.sh <build folder> <output folder>
set -eu

build=$(cd "${1:?build folder}" && pwd)
out=$(mkdir -p "${2:?output folder}" && cd "$2" && pwd)
program=$build/bin/quotary
. "$(dirname "$0")/../tests/e2e/e2e_lib.sh"
e2e_begin "$build" "$out"
cd "$work"

# Ends the program as a logout would; it saves its settings on the way out.
stop() {
    kill -TERM "$pid"
    expect_program_end "SIGTERM"
}

start_program

# A sample text, generated, with the mouse over the name field for its hint.
xdotool key --delay 20 F7
xdotool type --delay 5 "It's a sample text"
xdotool key --delay 20 Return
xdotool type --delay 5 "over two lines"
xdotool key --delay 20 F9
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 100)) $((Y + 90))
# Long enough for the idle moment, too short for the tooltip.
sleep 0.3
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/window-start.png"

# No window manager runs under Xvfb: the window is made as large as the screen.
xdotool mousemove 0 0
xdotool windowmove "$window" 0 0 windowsize "$window" 1280 1024
xdotool mousemove 640 600
sleep 0.3
import -window root "$out/window-max.png"

# A hand-edited settings file: three comment styles in slots 1, 2 and 4, the
# third chosen, the form Constant, the prefix 4.
stop
printf '%s\r\n' '[Config]' 'LastName=Greeting' 'LastFile=' 'AutoLoadFile=True' \
    'CommentStyle=3' 'PrefixOffset=4' 'BuildAs=1' '' '[CommentStyles]' \
    'CSName1=Braces { %s }' 'CSCommentString1={ %s }' \
    'CSName2=Slashes // %s' 'CSCommentString2=// %s' \
    'CSName4=Framed (*=== ... ===*)' 'CSSingleLine4=False' \
    'CSFirstLine4=(*=== Text ===================' 'CSLastLine4===============================*)' \
    >Quotary.ini
start_program
xdotool key --delay 20 F7
xdotool type --delay 5 "Hello, world"
xdotool key --delay 20 Return
xdotool type --delay 5 "It's here"
xdotool key --delay 20 F9
# Alt+S: to the style list; Alt+Down drops it down.
xdotool key --delay 20 alt+s alt+Down
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/window-settings.png"
xdotool key --delay 20 Escape

# Info: the About box, centred on the screen.
xdotool key --delay 20 ctrl+i
about=$(timeout 10 xdotool search --sync --onlyvisible --name '^Info$' | head -n 1)
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$about")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/about-from-window.png"
xdotool key --delay 20 Return

# Options (F12) at its start size: the line break sLineBreak, literals of 12
# characters, so that the preview shows both.
xdotool windowfocus --sync "$window"
xdotool key --delay 20 F12
options=$(timeout 10 xdotool search --sync --onlyvisible --name '^Options$' | head -n 1)
xdotool key --delay 50 alt+b Down Down alt+r ctrl+a
xdotool type --delay 20 "12"
xdotool key --delay 50 alt+s
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$options")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/options-dialog.png"
xdotool key --delay 20 Escape

# Thirty comment styles, one of them with a faulty template, chosen.
stop
{
    printf '%s\r\n' '[Config]' 'LastName=Greeting' '' '[CommentStyles]'
    n=1
    while [ $n -le 30 ]; do
        case $n in
        7) printf 'CSName7=Faulty { %%d }\r\nCSCommentString7={ %%d }\r\n' ;;
        *) printf 'CSName%s=Style %s: { %%s }\r\nCSCommentString%s={ %%s }\r\n' $n $n $n ;;
        esac
        n=$((n + 1))
    done
} >Quotary.ini
start_program
xdotool key --delay 20 F12
options=$(timeout 10 xdotool search --sync --onlyvisible --name '^Options$' | head -n 1)
# Alt+S: to the list; six steps down to the seventh style.
xdotool key --delay 50 alt+s Down Down Down Down Down Down
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$options")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/options-dialog-styles.png"
xdotool key --delay 20 Escape
stop

# The forms of the user's own: one in the file; Alt+W turns to their page,
# and the ready-made array of strings is added with its button.
printf '%s\r\n' '[Config]' 'LastName=Greeting' '' '[BuildForms]' \
    'BFName1=TStrings, Add per line' 'BFPerLine1=True' 'BFLineBefore1=%s.Add(' \
    'BFLineAfter1=);' >Quotary.ini
start_program
xdotool key --delay 20 F12
options=$(timeout 10 xdotool search --sync --onlyvisible --name '^Options$' | head -n 1)
# Alt+R: to the list; past Add and Remove to the third ready-made form.
xdotool key --delay 50 alt+w alt+r Tab Tab Tab Tab Tab space
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$options")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/options-dialog-forms.png"
xdotool key --delay 20 Escape
stop
