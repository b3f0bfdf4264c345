#!/usr/bin/python3
"""Owns the X11 clipboard and never answers a request for it, as a hung
program does. Writes "ready" to the file once it owns it; runs until it is
ended.

Usage: silent_owner.py <file>
"""
import sys
import time

from Xlib import X, display


def main():
    d = display.Display()
    window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    window.set_selection_owner(d.intern_atom("CLIPBOARD"), X.CurrentTime)
    d.sync()
    with open(sys.argv[1], "w") as out:
        out.write("ready\n")
    while True:
        time.sleep(60)


if __name__ == "__main__":
    main()
