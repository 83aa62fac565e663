"""Takes the pictures under docs/: every window of the program, at the scale
given in QT_SCALE_FACTOR. Run through run-under-x.sh with KESTRUNE_SHOTS set to
the output folder."""
import os
import re
import subprocess
import time

import pyatspi

from kestrune_e2e import (Session, app_of, find, find_all, press, wait_exit, wait_showing,
                         wait_until)

out = os.environ["KESTRUNE_SHOTS"]
scale = os.environ.get("QT_SCALE_FACTOR", "1")
os.makedirs(out, exist_ok=True)


def shoot(name, from_screen=False):
    time.sleep(0.8)
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kestrune"],
                         capture_output=True, text=True).stdout.split()
    target = os.path.join(out, "%s-%sx.png" % (name, scale))
    # The newest visible window of ours is the one just opened. A popup over
    # it is a window of its own: with `from_screen` what the screen shows in
    # the window's place is taken.
    if from_screen:
        info = subprocess.run(["xwininfo", "-id", ids[-1]], capture_output=True, text=True).stdout
        get = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
        crop = "%dx%d+%d+%d" % (get("Width"), get("Height"), get("Absolute upper-left X"), get("Absolute upper-left Y"))
        subprocess.run(["import", "-window", "root", "-crop", crop, "+repage", target], check=True)
    else:
        subprocess.run(["import", "-window", ids[-1], target], check=True)
    print("ok - " + target, flush=True)

# The update question, asked at start-up when the stored date is due.
q = Session("shots-question")
os.makedirs(os.path.dirname(q.settings), exist_ok=True)
with open(q.settings, "w") as f:
    f.write('[Settings]\nuvp%7Bhy%7CK="?74884=979"\n')
pq = q.start()
appq = app_of(pq)
find(appq, pyatspi.ROLE_PUSH_BUTTON, "Yes")
shoot("update-question")
press(find(appq, pyatspi.ROLE_PUSH_BUTTON, "No"))
find(appq, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
pq.kill()
pq.wait()

s = Session("shots")
p = s.start()
app = app_of(p)
find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
shoot("main-window")
# A second copy started beside the first.
second = s.start()
other = app_of(second)
find(other, pyatspi.ROLE_PUSH_BUTTON, "OK")
shoot("second-instance")
press(find(other, pyatspi.ROLE_PUSH_BUTTON, "OK"))
wait_exit(second)
wait_box = find(app, pyatspi.ROLE_LABEL, "Please Wait", visible=False)
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading"))
wait_showing(wait_box)
shoot("preparation")
find(app, None, "Kumalak grid")
shoot("chart")
# The chart's own menu at a square of the reading, then the notice a copy shows.
chart_id = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kestrune"],
                          capture_output=True, text=True).stdout.split()[-1]
subprocess.run(["xdotool", "windowactivate", "--sync", chart_id], check=False)
for key in ("Tab", "Tab", "Down", "shift+F10"):
    subprocess.run(["xdotool", "key", key], check=True)
    time.sleep(0.3)
find(app, pyatspi.ROLE_PUSH_BUTTON, "Back")
time.sleep(0.5)
shoot("chart-menu", from_screen=True)
for key in ("Escape", "ctrl+c"):
    subprocess.run(["xdotool", "key", key], check=True)
    time.sleep(0.3)
shoot("chart-copied", from_screen=True)
items = {n.name: n for n in find_all(find(app, pyatspi.ROLE_MENU_BAR), pyatspi.ROLE_MENU_ITEM, visible=False)}
press(items["About Software"])
find(app, pyatspi.ROLE_LINK, "Click here for more details")
shoot("about")
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "OK"))
time.sleep(0.5)
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
find(app, pyatspi.ROLE_CHECK_BOX, "Click Here To Visit www.Vessomar.com Now")
shoot("exit-screen")
# The refer-a-friend form sent untouched.
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Refer A Friend Now"))
find(app, pyatspi.ROLE_PUSH_BUTTON, "OK")
shoot("refer-a-friend-message")
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "OK"))
wait_until(lambda: not [n for n in find_all(app, pyatspi.ROLE_PUSH_BUTTON) if n.name == "OK"], what="the message to close")
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
wait_exit(p)
