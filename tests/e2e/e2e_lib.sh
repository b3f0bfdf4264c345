# Shared by the end-to-end scripts and the screenshot scripts of docs/:
# sourced, never run. Each script sets $program, runs itself again under
# xvfb-run (e2e_begin) and works in a temporary folder, $work, holding a copy
# of the program.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The program saves its settings file as it ends: wait for that before the
# folder goes.
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}

# Runs the calling script again on a virtual X display (of $screen, 1280 by
# 1024 unless set), unless it already is; then makes $work with a copy of
# $program, removed at the end with the program still running.
e2e_begin() {
    if [ "${QUOTARY_E2E_DISPLAY:-}" != 1 ]; then
        exec env QUOTARY_E2E_DISPLAY=1 xvfb-run -a -s "-screen 0 ${screen:-1280x1024x24}" "$0" "$@"
    fi
    work=$(mktemp -d)
    pid=
    trap cleanup EXIT
    cp "$program" "$work/"
}

# Starts $work/quotary with the environment's NAME=VALUE words given first
# and the program's arguments after them, and sets $pid and $window; the
# window gets the keyboard at once, since no window manager runs under Xvfb.
start_program() {
    (
        cd "$work"
        while [ $# -gt 0 ]; do
            case $1 in
            [A-Z_]*=*) export "${1?}" && shift ;;
            *) break ;;
            esac
        done
        QT_QPA_PLATFORM=xcb exec ./quotary "$@" >>"$work/out.log" 2>&1
    ) &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Dromvale Quotary 1\.1$' | head -n 1)
    [ -n "$window" ] || fail "the window did not appear"
    xdotool windowfocus --sync "$window"
}

# Waits at most five seconds for the program to end; it must end with status 0.
expect_program_end() {
    tries=0
    while kill -0 "$pid" 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -ge 50 ] && fail "$1: the program did not end"
        sleep 0.1
    done
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" = 0 ] || fail "$1: the program ended with status $status"
}

hex() {
    od -An -tx1 | tr -d ' \n'
}

# Polls the clipboard until it holds the expected bytes (hex-compared, so that
# CR LF and trailing blanks count), for at most five seconds.
expect_clipboard() {
    want=$(printf '%s' "$1" | hex)
    tries=0
    while :; do
        got=$(xclip -o -selection clipboard 2>/dev/null | hex || true)
        [ "$got" = "$want" ] && return 0
        tries=$((tries + 1))
        [ $tries -ge 50 ] && fail "$2: clipboard holds [$(xclip -o -selection clipboard 2>/dev/null || true)]"
        sleep 0.1
    done
}

# The file $1 holds exactly the bytes of the file $2.
expect_file() {
    [ -f "$1" ] || fail "$3: no file $1"
    cmp -s "$1" "$2" || {
        echo "--- expected" >&2; od -c "$2" >&2
        echo "--- found" >&2; od -c "$1" >&2
        fail "$3: $1 differs"
    }
}

# The settings file in the store's written form: CR LF, an empty line after
# each section, the default comment styles. $1 is the name, $2 the build-as
# form, $3 lines added at the end of "Config" (each ending with \r\n, as
# printf reads it).
settings_file() {
    dashes=-------------------------------------------------------------------------------
    printf '[Config]\r\nLastName=%s\r\nLastFile=\r\nAutoLoadFile=True\r\nCommentStyle=0\r\n' "$1"
    printf "PrefixOffset=2\r\nBuildAs=%s\r\n${3:-}\r\n" "$2"
    printf '[CommentStyles]\r\n'
    printf 'CSName1=Standard single line { %%s }\r\nCSSingleLine1=True\r\n'
    printf 'CSCommentString1={ %%s }\r\nCSFirstLine1=\r\nCSLastLine1=\r\n'
    printf 'CSName2=Standard multi line (* 80 ---- *)\r\nCSSingleLine2=False\r\n'
    printf 'CSCommentString2=\r\nCSFirstLine2=(*%s\r\nCSLastLine2=%s*)\r\n\r\n' "$dashes" "$dashes"
}
