"""A second copy says "Application is already running" and ends; the first goes
on untouched, and a copy started after the first ended runs normally."""
import os
import subprocess

import pyatspi

from kestrune_e2e import (KESTRUNE, Session, app_of, check, find, find_all, leave, press, step,
                         text_of, wait_exit)

s = Session("instances")
first = s.start()
app = app_of(first)
find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
second = s.start()
other = app_of(second)
ok = find(other, pyatspi.ROLE_PUSH_BUTTON, "OK")
box = ok
while box is not None and box.getRole() not in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT):
    box = box.parent
check(box is not None and box.name == "Kestrune", "the message is titled Kestrune")
check("Application is already running" in [text_of(n) for n in find_all(box, pyatspi.ROLE_LABEL)], "the message")
check(not [n for n in find_all(other, pyatspi.ROLE_PUSH_BUTTON) if n.name == "Get My Kumalak Reading"],
      "the second copy shows no window")
press(ok)
check(wait_exit(second) == 0, "the second copy ends with code 0")
check(first.poll() is None, "the first copy still runs")
check(leave(app, first) == 0, "the first copy ends with code 0")

third = s.start()
app3 = app_of(third)
find(app3, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
check(not [n for n in find_all(app3, pyatspi.ROLE_PUSH_BUTTON) if n.name == "OK"], "a later start is not refused")
third.kill()
third.wait()
fourth = s.start()
app4 = app_of(fourth)
find(app4, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
step("a start after a killed copy is not refused")
fourth.kill()
fourth.wait()

# A normal start says nothing on standard error, with or without a runtime folder.
for name, drop in (("with a runtime folder", False), ("without XDG_RUNTIME_DIR", True)):
    quiet = Session("quiet-" + name.replace(" ", "-"))
    env = quiet.env()
    if drop:
        env.pop("XDG_RUNTIME_DIR", None)
    err = os.path.join(quiet.home, "stderr.txt")
    with open(err, "wb") as f:
        q = subprocess.Popen([KESTRUNE], env=env, stdout=subprocess.DEVNULL, stderr=f, cwd=quiet.home)
    appq = app_of(q)
    find(appq, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
    check(leave(appq, q) == 0, "%s: ends with code 0" % name)
    with open(err, errors="replace") as f:
        said = f.read()
    check(said == "", "%s: nothing on standard error (%r)" % (name, said[:300]))
print("1 passed, 0 failed")
