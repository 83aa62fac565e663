"""Windows are placed on the screen as it is when they come up: a reading and
Back on a 1920 x 1080 screen, the screen then shrunk to 1024 x 768 (a laptop
undocked, the resolution changed); the chart of a reading after that, the main
window after its Back and the exit screen each come up wholly on the smaller
screen, title bar included. Run with KESTRUNE_E2E_RESIZABLE set: the server is
Xephyr, whose screen can change size (Xvfb's cannot)."""
import re
import subprocess

import pyatspi

from kestrune_e2e import CAPTION, Session, app_of, check, find, press, step, wait_exit, wait_until

SMALL = (1024, 768)
READING = "Get My Kumalak Reading"


def run(*args):
    return subprocess.run(args, capture_output=True, text=True).stdout


def screen():
    return tuple(int(v) for v in run("xdotool", "getdisplaygeometry").split())


def frames():
    """The frames (x, y, width, height) of the program's mapped windows."""
    found = []
    for wid in run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(CAPTION)).split():
        info = run("xwininfo", "-id", wid)
        extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)", run("xprop", "-id", wid, "_NET_FRAME_EXTENTS"))
        if "IsViewable" not in info or not extents:
            continue
        get = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
        left, right, top, bottom = (int(v) for v in extents.groups())
        found.append((get("Absolute upper-left X") - left, get("Absolute upper-left Y") - top,
                      get("Width") + left + right, get("Height") + top + bottom))
    return found


def one_frame(what, size=None):
    box = []

    def framed():
        box[:] = [f for f in frames() if size is None or f[2:] == size]
        return len(box) == 1
    wait_until(framed, what="one framed window: " + what)
    return box[0]


def on_screen(frame, room=SMALL):
    x, y, w, h = frame
    return x >= 0 and y >= 0 and x + w <= room[0] and y + h <= room[1]


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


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
run("xrandr", "-s", "%dx%d" % SMALL)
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
