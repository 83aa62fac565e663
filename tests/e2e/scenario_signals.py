"""SIGTERM, SIGINT and SIGHUP end the program as its own shutdown does: exit
code 0 and the lock released, on the main window, during the preparation and
on the exit screen."""
import signal

from kestrune_e2e import *

s = Session("signals")
for sig, where in ((signal.SIGTERM, "main window"), (signal.SIGINT, "preparation"),
                   (signal.SIGHUP, "exit screen")):
    p = s.start()
    app = app_of(p)
    button = find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
    if where == "preparation":
        first = find(app, pyatspi.ROLE_LABEL, "Think about the Problem that is worrying you.", visible=False)
        press(button)
        wait_showing(first)
    elif where == "exit screen":
        press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
        find(app, pyatspi.ROLE_CHECK_BOX, "Click Here To Visit www.Vessomar.com Now")
    p.send_signal(sig)
    check(wait_exit(p) == 0, "%s on the %s ends with code 0" % (sig.name, where))

# The lock went with it: the next start is not refused.
p = s.start()
app = app_of(p)
find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
check(not [n for n in find_all(app, pyatspi.ROLE_PUSH_BUTTON) if n.name == "OK"], "the next start is not refused")
check(leave(app, p) == 0, "ends with code 0")
print("1 passed, 0 failed")
