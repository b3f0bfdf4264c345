#!/usr/bin/python3
"""A desktop notification service, as a test needs one: it owns the name
org.freedesktop.Notifications on the session bus, says it reads markup in
bodies, and writes down each notification as it comes, one JSON array to a
line: the application's name, the summary, the body and the desktop-entry
hint. The file holds the line ["ready"] once the name is owned. Runs until
it is ended.

Usage: notification_service.py <file>
"""
import json
import sys

import dbus
import dbus.service
import dbus.mainloop.glib
from gi.repository import GLib

INTERFACE = "org.freedesktop.Notifications"


class Service(dbus.service.Object):
    def __init__(self, bus, out):
        super().__init__(bus, "/org/freedesktop/Notifications")
        self.out = out
        self.last_id = 0

    def write(self, line):
        self.out.write(json.dumps(line, ensure_ascii=False) + "\n")
        self.out.flush()

    @dbus.service.method(INTERFACE, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["body", "body-markup"]

    @dbus.service.method(INTERFACE, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, _replaces, _icon, summary, body, _actions, hints, _timeout):
        self.write([str(app_name), str(summary), str(body), str(hints.get("desktop-entry", ""))])
        self.last_id += 1
        return self.last_id

    @dbus.service.method(INTERFACE, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("test", "quotary", "1", "1.2")


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    out = open(sys.argv[1], "w", encoding="utf-8")
    name = dbus.service.BusName(INTERFACE, bus)
    service = Service(bus, out)
    service.write(["ready"])
    GLib.MainLoop().run()
    del name


main()
