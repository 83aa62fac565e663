"""Windows are placed on the screen as it is when they come up: a reading and
Back on a 1920 x 1080 screen, the screen then shrunk to 1024 x 768 (a laptop
undocked, the resolution changed); the chart of a reading after that, the main
window after its Back and the exit screen each come up wholly on the smaller
screen, title bar included. Run with KESTRUNE_E2E_RESIZABLE set: the server is
Xephyr, whose screen can change size (Xvfb's cannot)."""

import pyatspi

from kestrune_e2e import (Session, app_of, check, find, focused, keys, one_frame, output_of, press, step,
                          wait_exit, wait_until)

SMALL = (1024, 768)
READING = "Get My Kumalak Reading"


def screen():
    return tuple(int(v) for v in output_of("xdotool", "getdisplaygeometry").split())


def on_screen(frame, room=SMALL):
    x, y, w, h = frame[:4]
    return x >= 0 and y >= 0 and x + w <= room[0] and y + h <= room[1]


check(screen() == (1920, 1080), "the screen starts at 1920 x 1080")
s = Session("shrink")
p = s.start()
app = app_of(p)


def on_main():
    node = find(app, pyatspi.ROLE_PUSH_BUTTON, READING)
    wait_until(lambda: focused(node), what="the focus on the reading button")
    return one_frame("the main window")


def reading():
    keys("space")
    back = find(app, pyatspi.ROLE_PUSH_BUTTON, "Back")
    wait_until(lambda: focused(back), what="the focus on the chart's Back")
    return one_frame("the chart")


main = on_main()
chart = reading()
keys("alt+b")
main = on_main()

# The screen shrinks, as a change of resolution does.
output_of("xrandr", "-s", "%dx%d" % SMALL)
wait_until(lambda: screen() == SMALL, what="the screen to shrink")
# What the window system said of the change comes to the program before any
# key typed after it: once a menu opened by a key shows, it has been taken in.
keys("alt+h")
find(app, pyatspi.ROLE_MENU_ITEM, "About Software")
keys("Escape", "Escape")
step("the program has taken in the smaller screen")

chart = reading()
check(on_screen(chart), "a chart after the change is wholly on the smaller screen (%s)" % (chart,))
keys("alt+b")
main = on_main()
check(on_screen(main), "the main window after Back is wholly on the smaller screen (%s)" % (main,))
keys("alt+e")
frame = find(app, pyatspi.ROLE_CHECK_BOX, "Click Here To Visit www.Vessomar.com Now")
nag = one_frame("the exit screen")
check(on_screen(nag), "the exit screen is wholly on the smaller screen (%s)" % (nag,))
while frame.getRole() != pyatspi.ROLE_FRAME:
    frame = frame.parent
press(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
check(wait_exit(p) == 0, "ends with code 0")
print("1 passed, 0 failed")
