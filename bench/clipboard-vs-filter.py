#!/usr/bin/python3
"""Times quotary --to-declaration from the command's start until the
clipboard holds the declaration (the command has ended: the clipboard is
ours), and until a reader (xclip -o) has all of it, on a text of 1,000
lines and one of 10 MiB; against quotary-cli on the same text, from a file
to /dev/null, and through the clipboard as a script would do it (xclip -o |
quotary-cli | xclip -i), again until the clipboard holds the declaration
and until a reader has it. Each run starts with the text on the clipboard,
put there by xclip; every result is checked against quotary-cli's. Prints
the best of RUNS in milliseconds. Needs an X display: run it under
xvfb-run.

Usage: clipboard-vs-filter.py [build-folder] [runs]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def run(command, **kwargs):
    return subprocess.run(command, check=True, **kwargs)


def clipboard():
    return run(["xclip", "-o", "-selection", "clipboard"], stdout=subprocess.PIPE).stdout


def put_on_clipboard(path):
    with open(path, "rb") as text:
        run(["xclip", "-i", "-selection", "clipboard"], stdin=text)
    # xclip serves from the background once it owns the clipboard.
    with open(path, "rb") as text:
        want = text.read()
    while clipboard() != want:
        time.sleep(0.01)


def best(runs, prepare, timed, check):
    times = []
    for _ in range(runs):
        prepare()
        start = time.perf_counter()
        timed()
        times.append(time.perf_counter() - start)
        check()
    return min(times) * 1000


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    cli = os.path.join(build, "bin", "quotary-cli")
    work = tempfile.mkdtemp()
    try:
        # A copy without a settings file beside it: the defaults, as the
        # filter's with --no-settings.
        program = os.path.join(work, "quotary")
        shutil.copy(os.path.join(build, "bin", "quotary"), program)
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)

        run([sys.executable, os.path.join(HERE, "make-sql-text.py"), "10",
             os.path.join(work, "10mib.txt")])
        with open(os.path.join(work, "10mib.txt"), "rb") as big, \
                open(os.path.join(work, "1000-lines.txt"), "wb") as small:
            small.writelines(big.readlines()[:1000])

        print(f"best of {runs}, in ms       conversion     filter   filter via clipboard")
        print("                        held    read               held    read")
        for name in ["1000-lines.txt", "10mib.txt"]:
            text = os.path.join(work, name)
            declaration = run([cli, "--no-settings", text], stdout=subprocess.PIPE).stdout
            # On the clipboard as a pane copies it: no line break after the last line.
            expected = declaration[:-1]

            def prepare():
                put_on_clipboard(text)

            def convert():
                run([program, "--to-declaration"], env=env, stderr=subprocess.DEVNULL)

            def convert_and_read():
                convert()
                clipboard()

            def check_clipboard(want=expected):
                if clipboard() != want:
                    sys.exit(f"{name}: the clipboard does not hold the declaration")

            def filter_file():
                run([cli, "--no-settings", text], stdout=subprocess.DEVNULL)

            def filter_via_clipboard():
                run(["sh", "-c", f"xclip -o -selection clipboard | '{cli}' --no-settings"
                     " | xclip -i -selection clipboard"])

            def filter_via_clipboard_and_read():
                filter_via_clipboard()
                clipboard()

            conversion = best(runs, prepare, convert, check_clipboard)
            until_read = best(runs, prepare, convert_and_read, check_clipboard)
            filtered = best(runs, lambda: None, filter_file, lambda: None)
            piped = best(runs, prepare, filter_via_clipboard,
                         lambda: check_clipboard(declaration))
            piped_read = best(runs, prepare, filter_via_clipboard_and_read,
                              lambda: check_clipboard(declaration))
            lines = declaration.count(b"\n")
            print(f"{name:16} {conversion:7.1f} {until_read:7.1f} {filtered:9.1f}"
                  f" {piped:9.1f} {piped_read:7.1f}   ({lines} declaration lines)")
        # No conversion stays behind serving the clipboard.
        put_on_clipboard(os.path.join(work, "1000-lines.txt"))
    finally:
        shutil.rmtree(work)


main()
