"""SIGTERM, SIGINT and SIGHUP end the program as its own shutdown does: exit
code 0 and the lock released, on the main window, during the preparation, on
the exit screen, while the update question is open (which they do not
answer) and from the very start."""
import os
import signal
import subprocess

import pyatspi

from kestrune_e2e import (KESTRUNE, Session, app_of, check, find, find_all, leave, press,
                         wait_exit, wait_showing)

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

# While the update question is open: the question is not answered, nothing
# is stored and no window comes up after it.
DUE = b'[Settings]\nuvp%7Bhy%7CK="?74884=979"\n'  # 2026-11-08
for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    q = Session("signal-question-" + sig.name)
    os.makedirs(os.path.dirname(q.settings), exist_ok=True)
    with open(q.settings, "wb") as f:
        f.write(DUE)
    p = q.start()
    app = app_of(p)
    find(app, pyatspi.ROLE_PUSH_BUTTON, "Yes")
    p.send_signal(sig)
    code = wait_exit(p)
    check(code == 0, "%s during the update question ends with code 0 (got %s)" % (sig.name, code))
    check(q.stored_duration() == "2026-11-08", "%s during the question stores nothing" % sig.name)
    check(q.opened() == [], "%s during the question opens no page" % sig.name)

# From the very start: a signal that is already waiting when the program
# starts (blocked by the parent, so it is delivered as soon as the program
# takes it) ends it with code 0, not by the signal's default.
for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    early = Session("signal-early-" + sig.name)
    log = open(os.path.join(early.home, "kestrune.log"), "ab")
    p = subprocess.Popen([KESTRUNE], env=early.env(), stdout=log, stderr=log, cwd=early.home,
                         preexec_fn=lambda sig=sig: signal.pthread_sigmask(signal.SIG_BLOCK, {sig}))
    p.send_signal(sig)
    code = wait_exit(p)
    check(code == 0, "%s at once after the start ends with code 0 (got %s)" % (sig.name, code))

# The lock went with it: the next start is not refused.
p = s.start()
app = app_of(p)
find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
check(not [n for n in find_all(app, pyatspi.ROLE_PUSH_BUTTON) if n.name == "OK"], "the next start is not refused")
check(leave(app, p) == 0, "ends with code 0")
print("1 passed, 0 failed")
