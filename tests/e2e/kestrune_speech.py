"""What a screen reader says, as run-with-orca.sh captures it: one line for
each text speech-dispatcher is given, in KESTRUNE_E2E_SPEECH."""
import os
import re
import subprocess
import time

import pyatspi
from gi.repository import GLib

from kestrune_e2e import TIMEOUT, check, fail, showing, step, wait_until

SPEECH = os.environ["KESTRUNE_E2E_SPEECH"]
# How the screen reader says punctuation, and what it adds of its own.
SPOKEN_AS = {"dot", "dash", "colon", "space", "label", "frame", "push", "button", "panel", "text", "link",
             "notification", "check", "box", "not", "checked", "image"}


def words(text):
    return [w for w in re.findall(r"[a-z0-9']+", text.lower()) if w not in SPOKEN_AS]


def heard_since(mark):
    with open(SPEECH, errors="replace") as f:
        return f.read()[mark:]


def mark():
    return os.path.getsize(SPEECH)


def contains(said, expected):
    hay, needle = words(said), words(expected)
    return any(hay[i:i + len(needle)] == needle for i in range(len(hay) - len(needle) + 1))


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def hear(expected, keys=(), what=None, timeout=TIMEOUT, since=None):
    """Presses the keys, then waits until `expected` has been spoken (since
    the mark given, or since now)."""
    at = mark() if since is None else since
    for name in keys:
        key(name)
        time.sleep(0.15)
    wait_until(lambda: contains(heard_since(at), expected), timeout,
               what="%s to be heard: %r; heard %r" % (what or "the text", expected, heard_since(at)[-600:]))
    step("heard %s: %r" % (what or "", expected[:70]))

# What the screen reader echoes of a key itself.
ECHOES = {"tab", "left shift", "right shift", "shift", "left control", "left alt", "return", "dash", "7"}


def told_where(said):
    """Whether the screen reader has said more than the echo of a key."""
    return any(line.strip().lower().rstrip(".") not in ECHOES for line in said.splitlines() if line.strip())


def press_until_heard(name, expected, limit=25):
    """Presses the key until `expected` is heard. After each press it waits
    for the screen reader to say where the focus went, however long that
    takes on a busy machine, before pressing again: a key pressed earlier
    would cut that speech short."""
    for _ in range(limit):
        at = mark()
        key(name)
        wait_until(lambda: told_where(heard_since(at)), what="the screen reader to speak after %s" % name)
        time.sleep(0.3)
        if contains(heard_since(at), expected):
            return
    fail("%r never heard after %s; last heard %r" % (expected, name, heard_since(at)[-600:]))


# The popup menus that came up, as the bus tells its listeners: a context
# menu is a popup, which Qt keeps out of the tree of windows.
OPENED_MENUS = []


def menu_shown(event):
    if event.detail1:
        try:
            if event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
                OPENED_MENUS.append(event.source)
        except Exception:
            pass


_LISTENING = []


def listen_for_menus():
    """From now on, notes the popup menus that come up. Called when first
    needed: a scenario that starts the screen reader after the program asks
    the bus for nothing before it."""
    if not _LISTENING:
        pyatspi.Registry.registerEventListener(menu_shown, "object:state-changed:showing")
        _LISTENING.append(True)


def take_events():
    while GLib.MainContext.default().iteration(False):
        pass


def right_click(node):
    """A right click in the middle of the control, where the bus says it is
    drawn on the screen."""
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2),
                    "click", "3"], check=True)


READING_COMMANDS = ("Copy Reading", "Save Reading As\u2026", "Print Reading\u2026")
# How the chart's menu is opened, at the control that has the focus (a click
# is made on it).
MENU_OPENERS = (("Shift+F10", lambda place: key("shift+F10")),
                ("the Menu key", lambda place: key("Menu")),
                ("a right click", right_click))


def hear_reading_menu(opener, place, what):
    """Opens the chart's menu with `opener` while the focus is on `place`,
    then hears Down to its first command (in the special combinations, past
    their own text commands) and to each further one; Escape closes it and
    the focus is back on `place`, said again."""
    listen_for_menus()
    take_events()
    del OPENED_MENUS[:]
    opened_at = mark()
    opener(place)

    def opened():
        take_events()
        return any(showing(menu) for menu in OPENED_MENUS)
    wait_until(opened, what="%s: the menu to open" % what, every=0.05)
    menu = [menu for menu in OPENED_MENUS if showing(menu)][-1]
    check(menu.name == "Reading", "%s: the reading's menu opens (%r)" % (what, menu.name))
    if opener is right_click:
        # The keys choose the command, not what happens to be under the pointer.
        subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
    for number, command in enumerate(READING_COMMANDS):
        for _ in range(4 if number == 0 else 1):
            at = mark()
            key("Down")
            # Each Down says where it went before the next is pressed: a key
            # pressed earlier would cut that speech short.
            deadline = time.time() + TIMEOUT
            while not told_where(heard_since(at)):
                if time.time() > deadline:
                    fail("%s: nothing said after Down; heard since the menu opened: %r"
                         % (what, heard_since(opened_at)))
                time.sleep(0.1)
            time.sleep(0.3)
            if contains(heard_since(at), command):
                break
        else:
            fail("%s: %r never heard after Down; heard since the menu opened: %r"
                 % (what, command, heard_since(opened_at)))
        step("%s: Down to %r, heard" % (what, command))
    at = mark()
    key("Escape")
    wait_until(lambda: not showing(menu), what="%s: Escape to close the menu" % what)
    hear(place.name, what="%s: the focus back after Escape" % what, since=at)


def hear_reading_menus(place, where):
    """The chart's menu, heard each time it is opened in every way, with the
    focus on `place`."""
    for how, opener in MENU_OPENERS:
        hear_reading_menu(opener, place, "the menu by %s %s" % (how, where))
