"""Leftovers on disk never lock the user out, hold start-up or get written
over: for each case the real program, started in a fresh home, shows its main
window, leaves through the exit screen with code 0, and leaves the foreign file
as it found it. Nodes are made in the session's private folder."""
import os
import stat
import time

import pyatspi

from kestrune_e2e import (Session, app_of, check, find, find_all, leave, press, step, wait_exit)

def lock_of(s):
    return os.path.join(s.runtime, "kestrune-%d.lock" % os.getuid())


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def device(s):
    node = os.path.join(s.home, "private", "null")
    os.makedirs(os.path.dirname(node), exist_ok=True)
    os.mknod(node, 0o600 | stat.S_IFCHR, os.makedev(1, 3))
    os.makedirs(os.path.dirname(s.settings), exist_ok=True)
    os.symlink(node, s.settings)
    return node


def fifo(s):
    os.makedirs(os.path.dirname(s.settings), exist_ok=True)
    os.mkfifo(s.settings)
    return s.settings


def system_folder(s):
    """The system's configuration folders, in the session's private folder."""
    path = os.path.join(s.home, "xdg-system")
    os.makedirs(path, exist_ok=True)
    s.extra_env["XDG_CONFIG_DIRS"] = path
    return path


def system_fifo(s):
    node = os.path.join(system_folder(s), "kestrune.conf")
    os.mkfifo(node)
    return node


def system_due_date(s):
    # 2026-11-08 under the scrambled name of "Duration": due, were it read.
    write(os.path.join(system_folder(s), "kestrune.conf"),
          b'[Settings]\nuvp%7Bhy%7CK="?74884=979"\n')
    return None


def folder(path):
    os.makedirs(path)
    return path

CASES = [
    ("an empty instance lock", lambda s: write(lock_of(s), b"") or None, None),
    ("a garbage instance lock", lambda s: write(lock_of(s), b"\x00\xffgarbage") or None, None),
    ("an instance lock naming another host", lambda s: write(lock_of(s), b"1\nkestrune\nelsewhere\n") or None, None),
    ("a folder as the instance lock", lambda s: folder(lock_of(s)), stat.S_ISDIR),
    ("a pipe as the settings file", fifo, stat.S_ISFIFO),
    ("a folder as the settings lock", lambda s: folder(s.settings + ".lock"), stat.S_ISDIR),
    ("a pipe in the system's configuration folder", system_fifo, stat.S_ISFIFO),
    ("a due date in the system's configuration folder", system_due_date, None),
    ("a fresh junk settings lock", lambda s: write(s.settings + ".lock", b"junk") or None, None),
]
if os.getuid() == 0:
    CASES.append(("the settings file linked to a device node", device, stat.S_ISCHR))

for name, make, kind in CASES:
    s = Session("leftover-" + name.replace(" ", "-"))
    node = make(s)
    started = time.time()
    p = s.start()
    app = app_of(p)
    find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
    step("%s: the main window came up after %.2f s" % (name, time.time() - started))
    check(not [n for n in find_all(app, pyatspi.ROLE_PUSH_BUTTON) if n.name in ("Yes", "OK")],
          "%s: no question and no message" % name)
    check(leave(app, p) == 0, "%s: ends with code 0" % name)
    if kind:
        check(kind(os.stat(node).st_mode), "%s: left as it was" % name)

# A second copy is still turned away when a leftover lock was there.
s = Session("leftover-then-second")
write(lock_of(s), b"\x00\xffgarbage")
first = s.start()
app = app_of(first)
find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
second = s.start()
other = app_of(second)
press(find(other, pyatspi.ROLE_PUSH_BUTTON, "OK"))
check(wait_exit(second) == 0, "a second copy beside a leftover lock is told and ends")
check(leave(app, first) == 0, "the first copy ends with code 0")
print("1 passed, 0 failed")
