"""A blind user's first session: the desktop's accessibility setting is off and
no screen reader runs when the program starts (Qt reads that state once, at
start-up); Orca is started afterwards, as the user turns it on. From then on
the program is heard: going to its window speaks the focused reading button,
Enter starts the reading and its first text is spoken. Run under
run-with-orca.sh with KESTRUNE_E2E_ORCA_LATE set."""
import os
import subprocess

import pyatspi

from kestrune_e2e import Session, app_of, check, find, leave, one_frame, step
from kestrune_speech import hear, mark


def status(name):
    return subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                           "--method", "org.freedesktop.DBus.Properties.Get", "org.a11y.Status", name],
                          capture_output=True, text=True).stdout


check("false" in status("IsEnabled") and "false" in status("ScreenReaderEnabled"),
      "the session's accessibility is off when the program starts (%s, %s)"
      % (status("IsEnabled").strip(), status("ScreenReaderEnabled").strip()))
s = Session("screen-reader-late")
env = s.env()
# A plain desktop session: nothing asks Qt for accessibility.
for name in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY"):
    env.pop(name, None)
s.env = lambda: env
p = s.start()
main = one_frame("the main window")
step("the main window is up; now the screen reader starts")
subprocess.run([os.path.join(os.environ["KESTRUNE_E2E_DIR"], "start-orca.sh")], check=True)

app = app_of(p)
button = find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
at = mark()
subprocess.run(["xdotool", "windowactivate", "--sync", main[4]], check=False)
hear(button.name, what="the reading button, once the user goes to the window", since=at)
first = find(app, pyatspi.ROLE_LABEL, starts="Think about", visible=False).name
hear(first, keys=["Return"], what="Enter on the reading button, then the first text")
check(leave(app, p) == 0, "ends with code 0")
print("1 passed, 0 failed")
