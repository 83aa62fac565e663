"""However the user leaves (buttons, menus by keys, the title bar's close,
after Back and a second reading, after walking a menu, with keys pressed
during the preparation), the exit screen comes up with its first focus on
Exit: once the user goes to it, Space or Enter ends the program and opens no
page."""
import pyatspi

from kestrune_e2e import Session, app_of, check, exit_screen_exit, find, focused, keys, step, wait_exit, wait_until

READING = "Get My Kumalak Reading"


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
    exit_screen_exit(app, name)
    step("%s: the exit screen's focus is on Exit" % name)
    keys("space")
    check(wait_exit(p) == 0, "%s: Space there ends the program with code 0" % name)
    check(s.opened() == [], "%s: and opens no page" % name)
print("1 passed, 0 failed")
