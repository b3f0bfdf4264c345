#!/usr/bin/python3
"""Listens to the desktop's accessibility bus as a screen reader does.

Asks the accessibility registry for every application's text changes and
writes each one down as it arrives, one JSON array to a line: the kind
("insert" or "delete"), the offset in characters and the text. The file
holds the line ["listening"] once the registry knows of the listener.
Runs until it is ended.

Usage: atspi_text_events.py <file>
"""
import json
import sys

import dbus
import dbus.mainloop.glib
from gi.repository import GLib


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
        dbus_interface="org.a11y.Bus")
    bus = dbus.bus.BusConnection(address)
    out = open(sys.argv[1], "w", encoding="utf-8")

    def write(line):
        out.write(json.dumps(line, ensure_ascii=False) + "\n")
        out.flush()

    def changed(kind, offset, _length, text, *_rest):
        write([str(kind), int(offset), str(text)])

    bus.add_signal_receiver(changed, signal_name="TextChanged",
                            dbus_interface="org.a11y.atspi.Event.Object")
    registry = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/registry")
    registry.RegisterEvent("object:text-changed", dbus.Array([], signature="s"), "",
                           dbus_interface="org.a11y.atspi.Registry")
    write(["listening"])
    GLib.MainLoop().run()


main()
