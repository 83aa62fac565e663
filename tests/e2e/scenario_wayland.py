"""On Wayland (there is no X display to fall back on): a reading, Back, the
exit screen, and the end with code 0."""
import pyatspi

from kestrune_e2e import (Session, app_of, check, find, leave, press, step, wait_showing)

s = Session("wayland")
p = s.start()
app = app_of(p)
first = find(app, pyatspi.ROLE_LABEL, "Think about the Problem that is worrying you.", visible=False)
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading"))
wait_showing(first)
find(app, None, "Kumalak grid")
step("a reading shows its chart")
press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Back"))
find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
step("Back returns to the main window")
check(leave(app, p) == 0, "the exit screen ends the program with code 0")
print("1 passed, 0 failed")
