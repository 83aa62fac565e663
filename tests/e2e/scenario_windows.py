"""Windows come up only when they are to be seen: over several readings, as
the window manager sees them (MapNotify on the root window), each reading maps
its chart, each Back the main window alone and Exit the exit screen alone; no
window is mapped to be unmapped again. The exit screen takes the focus on its
Exit button."""
import os
import subprocess

import pyatspi

from kestrune_e2e import Session, app_of, check, exit_screen_exit, find, focused, press, wait_exit, wait_until

READINGS = 3
s = Session("windows")
p = s.start()
app = app_of(p)
button = find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")

# Every window of the root's, as the window manager frames and maps it.
log_path = os.path.join(s.home, "maps.txt")
log = open(log_path, "w")
watch = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"], stdout=log,
                         stderr=subprocess.DEVNULL)


def events(kind):
    with open(log_path, errors="replace") as f:
        return sum(1 for line in f if line.startswith(kind + " event"))


# The first chart's map says that the watch is listening; only then is it counted.
press(button)
find(app, None, "Kumalak grid")
wait_until(lambda: events("MapNotify") >= 1, what="the watch to see the first chart mapped")
for turn in range(READINGS):
    if turn:
        press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading"))
        find(app, None, "Kumalak grid")
    press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Back"))
    node = find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
    wait_until(lambda: focused(node), what="the focus on the reading button after Back %d" % (turn + 1))
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
# The exit screen comes up without taking the focus from other programs; once
# the user goes to it, the focus is on its Exit.
exit_button = exit_screen_exit(app)
press(exit_button)
check(wait_exit(p) == 0, "ends with code 0")

# Once the program has gone every window it mapped is unmapped again, the main
# window too (mapped before the watch began): the log is then complete.
wait_until(lambda: events("UnmapNotify") >= events("MapNotify") + 1, what="every window to be unmapped")
watch.terminate()
watch.wait()
maps = events("MapNotify")
expected = READINGS + READINGS + 1
check(maps == expected, "%d readings, %d Backs and Exit map %d windows, one each (mapped: %d)"
      % (READINGS, READINGS, expected, maps))
print("1 passed, 0 failed")
