"""Windows in their place, read from the window manager's frames: every frame,
title bar included, lies wholly on the screen; the chart takes the main
window's place and Back gives it back (or, when the user moved the chart, the
main window takes the chart's place); the about box and the exit screen are
centred by their frames; the focus is back on the reading button after Back.
Run at the scale in QT_SCALE_FACTOR on a screen of KESTRUNE_E2E_SCREEN."""
import subprocess
import time

import pyatspi

from kestrune_e2e import (CAPTION, Session, app_of, check, find, find_all, focused, frames, one_frame, output_of,
                          press, showing, step, wait_exit, wait_until)

SLACK = 3  # device pixels lost to rounding at fractional scales


SCREEN = tuple(int(v) for v in output_of("xdotool", "getdisplaygeometry").split())


def on_screen(frame):
    x, y, w, h = frame[:4]
    return x >= 0 and y >= 0 and x + w <= SCREEN[0] and y + h <= SCREEN[1]


def centre(frame):
    return frame[0] + frame[2] / 2, frame[1] + frame[3] / 2


def near(a, b):
    return abs(a[0] - b[0]) <= SLACK and abs(a[1] - b[1]) <= SLACK


def placed_on(size, place):
    """Where a frame of `size` centred on `place` and kept on screen lies."""
    cx, cy = centre(place)
    x = min(max(0, round(cx - size[2] / 2)), SCREEN[0] - size[2])
    y = min(max(0, round(cy - size[3] / 2)), SCREEN[1] - size[3])
    return x, y, size[2], size[3]


def settled(frame_of, expected, seconds=10):
    """The frame once it stands where expected, or as it stands after a while:
    a window manager may frame a window first and move it a moment later."""
    deadline = time.time() + seconds
    frame = frame_of()
    while not near(frame, expected(frame)) and time.time() < deadline:
        time.sleep(0.1)
        frame = frame_of()
    return frame


s = Session("placement")
p = s.start()
app = app_of(p)
button = find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
main0 = one_frame("the main window")
check(on_screen(main0), "the main window's frame %s is on the %dx%d screen" % (main0[:4], *SCREEN))


def reading():
    press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading"))
    find(app, None, "Kumalak grid")
    return one_frame("the chart")


def back(chart, expected):
    press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Back"))
    node = find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
    wait_until(lambda: focused(node), what="the focus on the reading button")
    return settled(lambda: one_frame("the main window after Back", other_than=chart[:4]), expected)

for turn in range(2):
    reading()
    chart = settled(lambda: one_frame("the chart"), lambda frame: placed_on(frame, main0))
    check(on_screen(chart), "reading %d: the chart's frame %s is on screen" % (turn + 1, chart[:4]))
    check(near(chart, placed_on(chart, main0)), "reading %d: the chart takes the main window's place (%s, expected %s)"
          % (turn + 1, chart[:4], placed_on(chart, main0)))
    main = back(chart, lambda frame: main0)
    check(near(main, main0), "Back %d: the main window is where it was (%s, before %s)" % (turn + 1, main[:4], main0[:4]))
step("the focus is on the reading button after each Back")

# The user moves the chart into a corner: the main window follows it there.
chart = reading()
chart_node = find(app, pyatspi.ROLE_FRAME, starts="Your Kumalak Reading")


def chart_at():
    extents = chart_node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x, extents.y


before = chart_at()
subprocess.run(["xdotool", "windowmove", "--sync", chart[4], "0", "0"], check=False)
wait_until(lambda: [f for f in frames() if f[4] == chart[4] and f[:2] != chart[:2]], what="the chart to move")
# Back is pressed once the program, not only the window manager, has seen the move.
wait_until(lambda: chart_at() != before, what="the program to see the chart moved")
moved = one_frame("the moved chart")
main = back(moved, lambda frame: placed_on(frame, moved))
check(on_screen(main), "after a moved chart the main window's frame %s is on screen" % (main[:4],))
check(near(main, placed_on(main, moved)), "the main window takes the moved chart's place")

items = {n.name: n for n in find_all(find(app, pyatspi.ROLE_MENU_BAR), pyatspi.ROLE_MENU_ITEM, visible=False)}
press(items["About Software"])
dialog = find(app, pyatspi.ROLE_DIALOG, CAPTION)
step("the about box is announced as a dialog")
about = one_frame("the about box", other_than=main[:4])
check(on_screen(about) and near(about, placed_on(about, (0, 0) + SCREEN)), "the about box is centred by its frame")
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "OK"))
wait_until(lambda: not showing(dialog), what="the about box to close")

press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
find(app, pyatspi.ROLE_CHECK_BOX, "Click Here To Visit www.Vessomar.com Now")
screen = find(app, pyatspi.ROLE_FRAME, CAPTION)
step("the exit screen is announced as a window")
nag = one_frame("the exit screen")
check(on_screen(nag) and near(nag, placed_on(nag, (0, 0) + SCREEN)), "the exit screen is centred by its frame")
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
check(wait_exit(p) == 0, "ends with code 0")
print("1 passed, 0 failed")
