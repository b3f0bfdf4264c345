#!/usr/bin/python3
"""A clipboard manager on the X display, as a test needs one: it owns the
CLIPBOARD_MANAGER selection; when the clipboard's owner asks it to save
the clipboard (SAVE_TARGETS), it fetches the text (UTF8_STRING), writes it
to the file, answers, and from then on owns the clipboard and serves that
text, until another program takes the clipboard. The file holds the line
"ready" until the first text comes. Runs until it is ended.

Usage: clipboard_manager.py <file>
"""
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event


def main():
    d = display.Display()
    window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                           event_mask=X.PropertyChangeMask)
    atom = d.intern_atom
    manager, save, clipboard = atom("CLIPBOARD_MANAGER"), atom("SAVE_TARGETS"), atom("CLIPBOARD")
    utf8, targets, incoming = atom("UTF8_STRING"), atom("TARGETS"), atom("_TEST_MANAGER_TEXT")
    window.set_selection_owner(manager, X.CurrentTime)
    d.flush()
    with open(sys.argv[1], "wb") as out:
        out.write(b"ready\n")
    saved = None

    def answer(request, prop):
        notify = event.SelectionNotify(time=request.time, requestor=request.requestor,
                                       selection=request.selection, target=request.target,
                                       property=prop)
        request.requestor.send_event(notify)
        d.flush()

    while True:
        e = d.next_event()
        if e.type == X.SelectionRequest and e.selection == manager and e.target == save:
            window.convert_selection(clipboard, utf8, incoming, X.CurrentTime)
            d.flush()
            while True:
                reply = d.next_event()
                if reply.type == X.SelectionNotify and reply.requestor == window:
                    break
            if reply.property != X.NONE:
                saved = window.get_full_property(incoming, X.AnyPropertyType).value
                with open(sys.argv[1], "wb") as out:
                    out.write(saved)
            answer(e, e.property)
            window.set_selection_owner(clipboard, X.CurrentTime)
            d.flush()
        elif e.type == X.SelectionRequest and e.selection == clipboard and saved is not None:
            if e.target == targets:
                e.requestor.change_property(e.property, Xatom.ATOM, 32, [targets, utf8])
                answer(e, e.property)
            elif e.target == utf8:
                e.requestor.change_property(e.property, utf8, 8, saved)
                answer(e, e.property)
            else:
                answer(e, X.NONE)
        elif e.type == X.SelectionClear and e.atom == clipboard:
            saved = None


main()
