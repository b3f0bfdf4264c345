#!/bin/sh
# End to end: the clipboard converted without the window, by the commands of
# the desktop entry's two actions, on a virtual X display and a session bus
# of its own. A text put on the clipboard with xclip comes back as what
# quotary-cli makes of it with the same choices (the settings file's name,
# form, prefix, comment style and output options), and the way back gives
# the text again; what cannot be converted leaves the clipboard alone and
# says why, with exit status 1. The result is told on standard error, or in
# a notification where a notification service runs. The process serves the
# result until another program takes the clipboard, a second conversion
# included, or --keep-for's time is up, and only then hands it to a
# clipboard manager where one runs. The clipboard's bytes go both ways as
# they are, UTF-8 or not. An owner that does not answer and a missing
# display are told. The settings file is never written.
# Usage: clipboard_conversion.sh <quotary> <quotary-cli> <desktop entry>
set -eu

program=$1
cli=$2
entry=$3
here=$(cd "$(dirname "$0")" && pwd)
# A session bus with no service but those the test starts.
if [ "${QUOTARY_E2E_BUS:-}" != 1 ]; then
    exec env QUOTARY_E2E_BUS=1 dbus-run-session --config-file="$here/session_bus.conf" -- \
        "$0" "$@"
fi
. "$here/e2e_lib.sh"
e2e_begin "$@"

settings="$work/Quotary.ini"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The converters still serving the clipboard, one pid to a line.
converters() {
    pgrep -f "^$work/quotary " || true
}
end_converters() {
    for converter in $(converters); do
        kill "$converter" 2>/dev/null || true
    done
}
trap 'end_converters; cleanup' EXIT

# Starts the test's service $1 writing to $work/$2, waits at most five
# seconds until it has written the line $3, and sets $helper to its pid; it
# ends with the test. $4 names it in a failure.
start_helper() {
    "$here/$1" "$work/$2" 2>>"$work/$2.log" &
    helper=$!
    trap "kill $helper 2>/dev/null || true; end_converters; cleanup" EXIT
    tries=0
    until grep -qxF "$3" "$work/$2" 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -ge 50 ] && fail "$4 did not start: $(cat "$work/$2.log")"
        sleep 0.1
    done
}

# Waits at most five seconds until $1 converters serve the clipboard.
expect_converters() {
    tries=0
    while [ "$(converters | wc -l)" != "$1" ]; do
        tries=$((tries + 1))
        [ $tries -ge 50 ] && fail "$2: $(converters | wc -l) converters run, not $1"
        sleep 0.1
    done
}

# The command of the desktop entry's action $1, run with the copy of the
# program and the options $2 added; sets $status and $said (standard error).
run_action() {
    command=$(awk -v group="[Desktop Action $1]" '
        /^\[/ { in_group = ($0 == group) }
        in_group && /^Exec=/ { sub(/^Exec=/, ""); print }' "$entry")
    [ -n "$command" ] || fail "the desktop entry has no action $1"
    status=0
    # shellcheck disable=SC2086 # the command's words, as the desktop splits them
    said=$("$work/${command%% *}" ${command#* } ${2:-} 2>&1 >/dev/null </dev/null) || status=$?
}

# The clipboard holds exactly the bytes of the file $1.
expect_clipboard_file() {
    xclip -o -selection clipboard >"$work/clipboard" 2>/dev/null || true
    expect_file "$work/clipboard" "$1" "$2"
}

# The settings file: [Config] with the lines $1 (each ending with \r\n, as
# printf reads it), then the default comment styles and a faulty one.
write_settings() {
    dashes=-------------------------------------------------------------------------------
    {
        printf "[Config]\r\n$1\r\n[CommentStyles]\r\n"
        printf 'CSName1=Standard single line { %%s }\r\nCSSingleLine1=True\r\n'
        printf 'CSCommentString1={ %%s }\r\nCSFirstLine1=\r\nCSLastLine1=\r\n'
        printf 'CSName2=Standard multi line (* 80 ---- *)\r\nCSSingleLine2=False\r\n'
        printf 'CSCommentString2=\r\nCSFirstLine2=(*%s\r\nCSLastLine2=%s*)\r\n' "$dashes" "$dashes"
        printf 'CSName3=Faulty\r\nCSSingleLine3=True\r\nCSCommentString3=%%d\r\n\r\n'
    } >"$settings"
}

# Nobody owns the clipboard yet: there is no text.
run_action to-declaration
[ "$status" = 1 ] || fail "an empty clipboard: status $status"
[ "$said" = "quotary: No action to compleete:
there's no text to parse and transform..." ] || fail "an empty clipboard: $said"
[ ! -e "$settings" ] || fail "the settings file was made"

# Rows: the settings' [Config] lines (none: no settings file), the text, and
# quotary-cli's options for the same choices. Each text goes there and back.
row=0
while IFS='|' read -r config text options; do
    row=$((row + 1))
    rm -f "$settings"
    [ -z "$config" ] || write_settings "$config"
    [ -e "$settings" ] && cp "$settings" "$work/settings.before"
    printf "$text" >"$work/text"
    printf "$text" | xclip -i -selection clipboard
    # shellcheck disable=SC2086 # the options' words
    if [ -e "$settings" ]; then
        "$cli" --settings="$settings" $options <"$work/text" >"$work/cli.out" 2>"$work/cli.err"
    else
        "$cli" --no-settings $options <"$work/text" >"$work/cli.out" 2>"$work/cli.err"
    fi
    lines=$(wc -l <"$work/cli.out")
    # The clipboard gets what a pane would copy: no line break after the last line.
    head -c -1 "$work/cli.out" >"$work/declaration"
    run_action to-declaration
    [ "$status" = 0 ] || fail "row $row: status $status: $said"
    expect_clipboard_file "$work/declaration" "row $row"
    case "$said" in
        "quotary: Declaration copied: $lines lines"*) ;;
        *) fail "row $row: said $said" ;;
    esac

    run_action to-text
    [ "$status" = 0 ] || fail "row $row, the way back: status $status: $said"
    head -c -1 "$work/text" >"$work/text.back"
    expect_clipboard_file "$work/text.back" "row $row, the way back"
    [ ! -e "$settings" ] || expect_file "$settings" "$work/settings.before" "row $row: the settings file"
    [ -e "$settings" ] || [ ! -e "$work/settings.before" ] || fail "row $row: the settings file went"
    rm -f "$work/settings.before"
done <<'EOF'
|It's here\n  indented\n|
|caf\351 in Latin-1\n\374ber\n|
LastName=Query\r\nBuildAs=1\r\nPrefixOffset=0\r\nCommentStyle=1\r\n|select *\nfrom t where n = 'x'\n|-n Query -b 1 -p 0 -s 1
LastName=V\r\nBuildAs=2\r\nPrefixOffset=4\r\nCommentStyle=2\r\nLineBreak=sLineBreak\r\nTabsAs=code\r\nEscape=non-ascii\r\n|caf\303\251\n\tx\n\n|-n V -b 2 -p 4 -s 2
LastName=W\r\nEscape=non-ascii\r\nStringKind=utf16\r\n|caf\303\251\n\360\237\230\200\n|-n W
LastName=Ignored\r\nBuildAs=3\r\nPrefixOffset=250\r\nLiteralKind=multi-line\r\n|one\ntwo ''' three\n|-b 3 -p 100
LastName=Braces\r\nCommentStyle=1\r\nMaxLiteral=4\r\n|a } b\nlonger line\n|-n Braces -s 1
EOF

# What the last rows said besides the count: the name, none for the bare
# string, and the // lines.
write_settings 'LastName=Braces\r\nCommentStyle=1\r\n'
printf 'a } b' | xclip -i -selection clipboard
run_action to-declaration
[ "$said" = "quotary: Declaration copied: 2 lines, Braces
The comment style cannot hold this text: written as // lines" ] || fail "// lines: $said"
write_settings 'BuildAs=3\r\n'
printf 'x' | xclip -i -selection clipboard
run_action to-declaration
[ "$said" = "quotary: Declaration copied: 1 line" ] || fail "the bare string: $said"
run_action to-text
[ "$said" = "quotary: Text copied: 1 line" ] || fail "the way back of the bare string: $said"
# What changed on the way back is said: a NUL ends a line on the clipboard
# too, and a value too long for its String[N] is cut.
printf "Filter = 'Text'#0'*.txt'#0;\nconst S: String[3] = 'abcdef';" | xclip -i -selection clipboard
run_action to-text
[ "$said" = "quotary: Text copied: 5 lines, Filter
\"S\" is a String[3]: its value is cut to 3 bytes, as the compiler cuts it
Each of the text's 2 NUL bytes (#0) ends a line here" ] || fail "the way back's notes: $said"
printf 'Text\n*.txt\n\n\nabc' >"$work/notes.expected"
expect_clipboard_file "$work/notes.expected" "the way back of NULs and a cut value"

# Refusals: the window's messages, the clipboard left as it was.
convert -size 1x1 xc:red png:"$work/image.png" || fail "no image"
while IFS='|' read -r config clipboard action message; do
    write_settings "$config"
    if [ "$clipboard" = image ]; then
        xclip -i -selection clipboard -t image/png "$work/image.png"
    else
        printf "$clipboard" | xclip -i -selection clipboard
    fi
    # The owner's targets tell whose the clipboard is.
    xclip -o -selection clipboard -t TARGETS >"$work/targets.before"
    run_action "$action"
    [ "$status" = 1 ] || fail "$message: status $status"
    [ "$said" = "quotary: $(printf "$message")" ] || fail "said [$said], not [$message]"
    xclip -o -selection clipboard -t TARGETS >"$work/targets.after"
    expect_file "$work/targets.after" "$work/targets.before" "the clipboard after: $message"
done <<'EOF'
LastName=X\r\n|image|to-declaration|No action to compleete:\nthere's no text to parse and transform...
|image|to-text|No action to compleete:\nthere's no text to parse and transform...
LastName=a{b\r\n|text|to-declaration|No action to compleete:\nThe name of the variable can't hold "{", which would change the code around it...
LastName=S := '\r\n|text|to-declaration|No action to compleete:\nThe name of the variable can't hold an apostrophe that opens a string it does not close, which would change the code around it...
LastName=\r\n|text|to-declaration|No action to compleete:\nA name for the variable needs to be declared...
CommentStyle=3\r\n|text|to-declaration|Format '%%d' ungültig oder nicht kompatibel mit Argument.
|S := Format('x');|to-text|1:6: "Format" is a function call, whose value only the running program knows
EOF
end_converters

# The result outlives the command until another program takes the clipboard.
rm -f "$settings"
printf 'kept' | xclip -i -selection clipboard
run_action to-declaration
expect_converters 1 "after the conversion"
sleep 0.5
printf "  MyString := 'kept';" >"$work/kept"
expect_clipboard_file "$work/kept" "served after the command"
printf 'taken' | xclip -i -selection clipboard
expect_converters 0 "after another program took the clipboard"

# A second conversion replaces the first, which ends.
printf 'twice' | xclip -i -selection clipboard
run_action to-declaration
expect_converters 1 "the first conversion"
run_action to-text
[ "$status" = 0 ] || fail "the second conversion: $said"
printf 'twice' >"$work/twice"
expect_clipboard_file "$work/twice" "the second conversion's result"
expect_converters 1 "after the second conversion"
end_converters
expect_converters 0 "ended"

# --keep-for: at most that long.
printf 'brief' | xclip -i -selection clipboard
run_action to-declaration --keep-for=1
expect_converters 1 "kept for a second"
expect_converters 0 "after a second"

# A clipboard manager is asked to take the result over only as the process
# ends: some lose what is handed to them.
start_helper clipboard_manager.py manager ready "the clipboard manager"
manager=$helper
printf 'handed' | xclip -i -selection clipboard
run_action to-declaration --keep-for=2
expect_converters 1 "with a clipboard manager"
grep -qxF ready "$work/manager" || fail "the manager was asked at once"
expect_converters 0 "with a clipboard manager, after two seconds"
printf "  MyString := 'handed';" >"$work/handed"
expect_file "$work/manager" "$work/handed" "what the manager took"
expect_clipboard_file "$work/handed" "served by the manager"
kill "$manager"

# An owner that never answers, and no display to ask.
start_helper silent_owner.py silent ready "the silent owner"
run_action to-declaration
[ "$status" = 1 ] && [ "$said" = "quotary: the clipboard's owner did not answer" ] ||
    fail "a silent owner: status $status, said $said"
kill "$helper"
for display in "" :999; do
    status=0
    said=$(env -u WAYLAND_DISPLAY DISPLAY=$display "$work/quotary" --to-text 2>&1) || status=$?
    [ "$status" = 1 ] && [ "$said" = "quotary: no X11 or Wayland display" ] ||
        fail "DISPLAY=$display: status $status, said $said"
done

# A notification service: the same text in a notification, nothing on
# standard error; bodies escaped for its markup.
start_helper notification_service.py notifications '["ready"]' "the notification service"
service=$helper
printf 'told' | xclip -i -selection clipboard
run_action to-declaration
[ "$status" = 0 ] && [ -z "$said" ] || fail "with a notification service: $status, said $said"
printf 'S := <x>;' | xclip -i -selection clipboard
run_action to-text
[ "$status" = 1 ] && [ -z "$said" ] || fail "with a notification service: $status, said $said"
cat >"$work/expected-notifications" <<'EOF'
["ready"]
["Quotary", "Clipboard converted", "Declaration copied: 1 line, MyString", "quotary"]
["Quotary", "Clipboard unchanged", "1:6: expected a string literal, found &quot;&lt;&quot;", "quotary"]
EOF
expect_file "$work/notifications" "$work/expected-notifications" "the notifications"
echo "PASS"
