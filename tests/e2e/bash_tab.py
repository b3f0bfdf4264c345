#!/usr/bin/env python3
"""Types keys into an interactive bash, as a user at a terminal would, and
prints the command line each typing leaves: completion runs through
readline with the options the completion was registered with, so quoting
shows as the user sees it.

Usage: bash_tab.py <completion script> <keys>...
Each <keys> is typed on a fresh line (Tab as a tab character); one line is
printed for each, in order. Run in the folder whose files are to complete.
"""

import os
import pty
import re
import select
import sys

# Only a guard against a bash that never answers; no result depends on it.
GUARD_SECONDS = 30

# Ctrl+T prints the line between two control bytes, which neither the echo
# of what is typed nor readline's redisplay holds, and empties it.
SHOW_LINE = r"""bind -x '"\C-t": printf "\001%s\002\n" "$READLINE_LINE"; READLINE_LINE=; READLINE_POINT=0'"""
LINE = re.compile(rb"\x01([^\x01\x02]*)\x02")


def read_until(fd, pattern, seen):
    while True:
        match = pattern.search(seen)
        if match:
            return match, seen[match.end():]
        ready, _, _ = select.select([fd], [], [], GUARD_SECONDS)
        if not ready:
            sys.exit("bash did not answer; so far: %r" % seen)
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            chunk = b""
        if not chunk:
            sys.exit("bash ended; so far: %r" % seen)
        seen += chunk


def main():
    completion, typings = sys.argv[1], sys.argv[2:]
    pid, fd = pty.fork()
    if pid == 0:
        env = dict(os.environ, INPUTRC="/dev/null", TERM="dumb", PS1="$ ", HISTFILE="/dev/null")
        os.execvpe("bash", ["bash", "--norc", "--noprofile", "-i"], env)
    setup = [
        "source '%s'" % completion,
        "bind 'set bell-style none'",
        "bind 'set completion-query-items 0'",
        SHOW_LINE,
        "echo READY$((6*7))",
    ]
    os.write(fd, ("\n".join(setup) + "\n").encode())
    _, seen = read_until(fd, re.compile(rb"READY42"), b"")
    for keys in typings:
        os.write(fd, keys.encode() + b"\x14")
        match, seen = read_until(fd, LINE, seen)
        print(match.group(1).decode())
    os.write(fd, b"exit\n")
    os.waitpid(pid, 0)


if __name__ == "__main__":
    main()
