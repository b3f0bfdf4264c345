#!/usr/bin/python3
"""Prints which X11 selections of those named have an owner, one line each:
"NAME owned" or "NAME free", on the display of DISPLAY.

Usage: selection_owner.py NAME...
"""
import sys

from Xlib import X, display


def main():
    d = display.Display()
    for name in sys.argv[1:]:
        owner = d.get_selection_owner(d.intern_atom(name))
        print(name, "free" if owner == X.NONE else "owned")


if __name__ == "__main__":
    main()
