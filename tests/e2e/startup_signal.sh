#!/bin/sh
# End to end: a request to end that comes while the window is being made.
# The remembered input file is a named pipe, so the start shows an error box
# before the window appears; SIGTERM, and a second one straight after, then
# end the program with status 0 once the window exists, and the settings
# file is saved in the store's form.
set -eu

program=$1
. "$(dirname "$0")/e2e_lib.sh"
e2e_begin "$@"

mkfifo "$work/pipe"
printf '[Config]\nLastName=Piped\nLastFile=%s\n' "$work/pipe" >"$work/Quotary.ini"

(cd "$work" && QT_QPA_PLATFORM=xcb exec ./quotary >>"$work/out.log" 2>&1) &
pid=$!
# The general error display is captioned with the application title.
timeout 20 xdotool search --sync --onlyvisible --name '^Quotary 1\.1$' >/dev/null ||
    fail "the error box did not appear"
kill -TERM "$pid"
kill -TERM "$pid"
expect_program_end "SIGTERM twice during the start"

expected="$work/expected.ini"
printf '[Config]\r\nLastName=Piped\r\nLastFile=%s\r\nCommentStyle=0\r\n' "$work/pipe" >"$expected"
printf 'AutoLoadFile=True\r\nPrefixOffset=2\r\nBuildAs=0\r\n\r\n[CommentStyles]\r\n\r\n' >>"$expected"
expect_file "$work/Quotary.ini" "$expected" "after SIGTERM during the start"

echo "PASS"
