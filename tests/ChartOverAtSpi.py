# Reads the chart's accessible name over AT-SPI, as a screen reader does: the first accessible of role "chart"
# in any application on the accessibility bus. Prints it and exits 0; exits 1 when none shows within the time.
import sys
import time

import dbus

ACCESSIBLE = 'org.a11y.atspi.Accessible'
PROPERTIES = 'org.freedesktop.DBus.Properties'


def accessibility_bus():
    launcher = dbus.SessionBus().get_object('org.a11y.Bus', '/org/a11y/bus')
    return dbus.bus.BusConnection(launcher.GetAddress(dbus_interface='org.a11y.Bus'))


def charts(bus, name, path, depth=0):
    node = bus.get_object(name, path)
    if node.GetRoleName(dbus_interface=ACCESSIBLE) == 'chart':
        yield str(node.Get(ACCESSIBLE, 'Name', dbus_interface=PROPERTIES))
    if depth < 12:
        for child_name, child_path in node.GetChildren(dbus_interface=ACCESSIBLE):
            yield from charts(bus, child_name, child_path, depth + 1)


def main():
    bus = accessibility_bus()
    deadline = time.time() + float(sys.argv[1] if len(sys.argv) > 1 else 30)
    while time.time() < deadline:
        root = bus.get_object('org.a11y.atspi.Registry', '/org/a11y/atspi/accessible/root')
        for name, path in root.GetChildren(dbus_interface=ACCESSIBLE):
            try:
                for chart in charts(bus, name, path):
                    print(chart)
                    return 0
            except dbus.DBusException:
                pass  # an application still coming up
        time.sleep(0.5)
    return 1


sys.exit(main())
