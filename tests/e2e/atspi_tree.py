#!/usr/bin/python3
"""Walks the desktop's accessibility tree as a screen reader does.

  atspi_tree.py dump             every object of every application, one to a
                                 line: depth, role, name, its actions (|),
                                 its states of these: showing, focused
  atspi_tree.py do ROLE NAME ACTION
                                 runs the action of the first object of that
                                 role and name; fails when there is none
"""
import sys

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"
ACTION = "org.a11y.atspi.Action"
STATES = {"focused": 12, "showing": 25}


def bus():
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
        dbus_interface="org.a11y.Bus")
    return dbus.bus.BusConnection(address)


def walk(connection, name, path, depth=0):
    node = connection.get_object(name, path)
    props = dbus.Interface(node, "org.freedesktop.DBus.Properties")
    accessible = dbus.Interface(node, ACCESSIBLE)
    actions = []
    if ACTION in accessible.GetInterfaces():
        actions = [str(a[0]) for a in dbus.Interface(node, ACTION).GetActions()]
    bits = accessible.GetState()[0]
    states = [state for state, bit in STATES.items() if bits & (1 << bit)]
    yield (node, depth, str(accessible.GetRoleName()), str(props.Get(ACCESSIBLE, "Name")),
           actions, states)
    for child_name, child_path in accessible.GetChildren():
        if child_path != "/org/a11y/atspi/null":
            yield from walk(connection, child_name, child_path, depth + 1)


def everything(connection):
    yield from walk(connection, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")


def main():
    connection = bus()
    if sys.argv[1] == "dump":
        for _node, depth, role, name, actions, states in everything(connection):
            print(f"{depth}\t{role}\t{name}\t{'|'.join(actions)}\t{' '.join(states)}")
        return 0
    _, role, name, action = sys.argv[1:]
    for node, _depth, r, n, actions, _states in everything(connection):
        if r == role and n == name and action in actions:
            dbus.Interface(node, ACTION).DoAction(actions.index(action))
            return 0
    print(f"no {role} \"{name}\" with the action {action}", file=sys.stderr)
    return 1


sys.exit(main())
