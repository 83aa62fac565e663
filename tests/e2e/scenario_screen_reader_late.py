"""A blind user's first session: the desktop's accessibility setting is off and
no screen reader runs when the program starts (Qt reads that state once, at
start-up); Orca is started afterwards, as the user turns it on. From then on
the program is heard: the screen reader says where the focus is as it starts
(the reading button), moving the focus away and back with Tab and Shift+Tab
speaks the Exit button and then the reading button, Enter starts the reading
and its first text is spoken; the chart is announced, and its menu is heard
each time it opens, by Shift+F10, the Menu key and a right click. Run under run-with-orca.sh with
KESTRUNE_E2E_ORCA_LATE set."""
import os
import subprocess

import pyatspi
from gi.repository import Gio, GLib

from kestrune_e2e import TIMEOUT, Session, app_of, check, find, leave, one_frame, step
from kestrune_speech import hear, hear_reading_menus, mark, press_until_heard


def status(name):
    """A property of the session's accessibility status, as toolkits read it."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
                          GLib.Variant("(ss)", ("org.a11y.Status", name)), GLib.VariantType("(v)"),
                          Gio.DBusCallFlags.NONE, 10000, None)
    return reply.unpack()[0]


check(status("IsEnabled") is False and status("ScreenReaderEnabled") is False,
      "the session's accessibility is off when the program starts (IsEnabled %s, ScreenReaderEnabled %s)"
      % (status("IsEnabled"), status("ScreenReaderEnabled")))
s = Session("screen-reader-late")
env = s.env()
# A plain desktop session: nothing asks Qt for accessibility.
for name in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY"):
    env.pop(name, None)
s.env = lambda: env
p = s.start()
one_frame("the main window")
# Once the program answers on the accessibility bus it has also asked which
# events listeners want and listens for new ones; a screen reader that
# registered in between would go unheard (a race in Qt's bridge, which a
# user starting Orca by hand never meets).
app = app_of(p)
button = find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
exit_button = find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit")
step("the program is up; now the screen reader starts")
started = mark()
subprocess.run([os.path.join(os.environ["KESTRUNE_E2E_DIR"], "start-orca.sh")], check=True)

# As it starts, the screen reader reads the active window itself and says
# where the focus is; that needs no event of the program's. It is waited for
# before anything else: on a busy machine it is spoken well after the
# screen reader has said it is on, and a key pressed earlier would cut it
# short.
hear(button.name, what="the reading button, where the focus is as the screen reader starts", since=started)
# What follows is spoken only from the program's own events, which it sends
# once it has learnt the listeners the screen reader registered after it
# had started. (Leaving the window and coming back to it is no such test:
# the toolkit keeps a window active through a focus-out followed at once by
# a focus-in, and the screen reader clears what it knows of the window only
# when the user, at the keyboard, leaves it.)
hear(exit_button.name, keys=["Tab"], what="Tab on to the Exit button")
hear(button.name, keys=["shift+Tab"], what="Shift+Tab back to the reading button")
first = find(app, pyatspi.ROLE_LABEL, starts="Think about", visible=False).name
cast = mark()
hear(first, keys=["Return"], what="Enter on the reading button, then the first text", since=cast)
# The chart, made after the screen reader started, and its menu: heard at
# each opening, not only the first.
chart = find(app, pyatspi.ROLE_FRAME, starts="Your Kumalak Reading", timeout=TIMEOUT + 20)
hear(chart.name, what="the chart's arrival", timeout=TIMEOUT + 20, since=cast)
past = find(chart, pyatspi.ROLE_LABEL, starts="Past,")
press_until_heard("Tab", past.name)
hear_reading_menus(past, "on the chart")
check(leave(app, p) == 0, "ends with code 0")
print("1 passed, 0 failed")
