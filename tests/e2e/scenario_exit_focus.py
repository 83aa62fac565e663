"""However the user leaves (buttons, menus by keys, the title bar's close,
after Back and a second reading, after walking a menu, with keys pressed
during the preparation), the exit screen comes up with its first focus on
Exit: once the user goes to it, Space or Enter ends the program and opens no
page."""
import subprocess

import pyatspi

from kestrune_e2e import Session, app_of, check, find, step, wait_exit, wait_until

READING = "Get My Kumalak Reading"


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def on_main(app):
    node = find(app, pyatspi.ROLE_PUSH_BUTTON, READING)
    wait_until(lambda: focused(node), what="the focus on the reading button")


def reading(app, *during):
    """A reading asked for by keys; `during` are pressed while it is prepared."""
    on_main(app)
    keys("space")
    find(app, pyatspi.ROLE_LABEL, "Think about the Problem that is worrying you.")
    keys(*during)
    back = find(app, pyatspi.ROLE_PUSH_BUTTON, "Back")
    wait_until(lambda: focused(back), what="the focus on the chart's Back")


def back_by_menu(app):
    keys("alt+f", "b")


# Each path: what leads to the exit screen.
PATHS = [
    ("the main window's Exit", lambda app: (on_main(app), keys("alt+e"))),
    ("File > Exit on the main window", lambda app: (on_main(app), keys("alt+f", "x"))),
    ("the main window's title bar", lambda app: (on_main(app), keys("alt+F4"))),
    ("the chart's Exit", lambda app: (reading(app), keys("alt+e"))),
    ("the chart's title bar", lambda app: (reading(app), keys("alt+F4"))),
    ("File > Back, a second reading, the Help menu walked, Alt+E",
     lambda app: (reading(app), back_by_menu(app), reading(app),
                  keys("alt+h", "Down", "Down", "Down", "Escape", "Escape", "alt+e"))),
    ("keys pressed while the reading is prepared, then File > Exit",
     lambda app: (reading(app, "space", "Return", "space", "KP_Enter"), keys("alt+f", "x"))),
]

for name, path in PATHS:
    s = Session("exit-focus-" + str(PATHS.index((name, path))))
    p = s.start()
    app = app_of(p)
    path(app)
    frame = find(app, pyatspi.ROLE_CHECK_BOX, "Click Here To Visit www.Vessomar.com Now")
    while frame.getRole() != pyatspi.ROLE_FRAME:
        frame = frame.parent
    exit_button = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Exit")
    shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % frame.name],
                           capture_output=True, text=True).stdout.split()
    check(len(shown) == 1, "%s: the exit screen alone is on screen" % name)
    subprocess.run(["xdotool", "windowactivate", "--sync", shown[0]], check=False)
    wait_until(lambda: focused(exit_button), what="%s: the focus on the exit screen's Exit" % name)
    step("%s: the exit screen's focus is on Exit" % name)
    keys("space")
    check(wait_exit(p) == 0, "%s: Space there ends the program with code 0" % name)
    check(s.opened() == [], "%s: and opens no page" % name)
print("1 passed, 0 failed")
