"""The whole program by keyboard alone: the access keys of both menu bars, the
about box, a reading, Back, and leaving through the exit screen."""
import re
import subprocess
import time

import pyatspi

from kestrune_e2e import (CAPTION, Session, app_of, check, find, find_all, forum_page, help_page,
                         step, wait_exit, wait_showing, wait_until)

HELP = forum_page("/kestrune/kestrune-help.html")
FORUM = forum_page()
DOWNLOAD = forum_page("/kestrune/download-kestrune.html")
DONATE = help_page("/donate.html")


def keys(*sequence):
    for key in sequence:
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        time.sleep(0.3)


def menu(letter, first_item, item_key):
    """Opens a menu by its access key, waits until it is up, then picks an item."""
    keys("alt+" + letter)
    find(app, pyatspi.ROLE_MENU_ITEM, first_item)
    keys(item_key)


def activate(title):
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                         capture_output=True, text=True).stdout.split()
    check(bool(ids), "a window titled %r" % title)
    subprocess.run(["xdotool", "windowactivate", "--sync", ids[-1]], check=False)
    time.sleep(0.5)

s = Session("keyboard")
p = s.start()
app = app_of(p)
find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
activate("^%s$" % re.escape(CAPTION))
expected = []


def expect(address, what):
    expected.append(address)
    check(s.wait_opened(len(expected)) == expected, what)

menu("h", "Online Help", "o")
expect(HELP, "Alt+H, O opens the online help")
menu("h", "Online Help", "v")
expect(FORUM, "Alt+H, V visits the forum")
menu("h", "Online Help", "u")
expect(DOWNLOAD, "Alt+H, U looks for an update on the main window")
keys("alt+d")
expect(DONATE, "Alt+D donates")
menu("h", "Online Help", "a")
find(app, pyatspi.ROLE_LINK, "Click here for more details")
keys("Return")
wait_until(lambda: not [n for n in find_all(app, pyatspi.ROLE_LINK) if n.name == "Click here for more details"],
           what="Enter to close the about box")
step("Alt+H, A opens the about box and Enter closes it")

first_text = find(app, pyatspi.ROLE_LABEL, "Think about the Problem that is worrying you.", visible=False)
keys("space")
wait_showing(first_text)
# A person taking a breath may press Space or Enter again: that ends nothing.
keys("space", "space", "Return")
grid = find(app, None, "Kumalak grid")
check(not [n for n in find_all(app, pyatspi.ROLE_CHECK_BOX) if n.name.startswith("Click Here To Visit")],
      "Space and Enter during the preparation neither leave nor end")
check(len([f for f in find_all(app, pyatspi.ROLE_FRAME) if (f.name or "").endswith(CAPTION)]) == 1,
      "Space on the main window asks for one reading")
activate("^%s$" % re.escape(CAPTION))
menu("h", "Online Help", "c")
expect(DOWNLOAD, "Alt+H, C looks for an update on the chart window")
keys("alt+b")
find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
step("Alt+B goes back")
activate("^%s$" % re.escape(CAPTION))
menu("f", "Exit", "x")
find(app, pyatspi.ROLE_CHECK_BOX, "Click Here To Visit www.Vessomar.com Now")
step("Alt+F, X leaves the main window for the exit screen")
activate("^%s$" % re.escape(CAPTION))
keys("alt+x")
check(wait_exit(p) == 0, "Alt+X on the exit screen ends the program with code 0")
print("1 passed, 0 failed")
