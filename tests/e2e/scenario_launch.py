"""Started the ways launchers, shells and users start it, the program runs,
keeps one copy per user and leaves the user's files the user's: closed
standard streams, a run as root with a user's HOME (sudo -E), environments
with and without XDG_RUNTIME_DIR and HOME, a second signal while the first
cannot be acted on, and a HOME whose name is not valid UTF-8."""
import datetime
import glob
import os
import re
import signal
import stat
import subprocess
import time

import pyatspi

from kestrune_e2e import (KESTRUNE, WORK, Session, app_of, check, find, find_all, focused, keys, leave, press,
                         set_text, step, text_of, wait_exit, wait_until)

USER = 4242
BUTTON = "Get My Kumalak Reading"
TODAY = datetime.date.today().isoformat()


def refused(process):
    """The copy says "Application is already running", is answered and ends."""
    app = app_of(process)
    ok = find(app, pyatspi.ROLE_PUSH_BUTTON, "OK")
    said = [text_of(n) for n in find_all(app, pyatspi.ROLE_LABEL)]
    press(ok)
    return "Application is already running" in said and wait_exit(process) == 0


def save_reading(app, name=None):
    """A reading cast, then saved through the file dialog under the name
    offered or `name` (replacing the file there, after the question); the
    name of the file said to be saved."""
    press(find(app, pyatspi.ROLE_PUSH_BUTTON, BUTTON))
    back = find(app, pyatspi.ROLE_PUSH_BUTTON, "Back", timeout=60)
    wait_until(lambda: focused(back), what="the focus on the chart's Back")
    keys("ctrl+s")
    dialog = find(app, pyatspi.ROLE_DIALOG, "Save Reading As")
    wait_until(lambda: any(focused(n) for n in find_all(dialog, pyatspi.ROLE_TEXT)),
               what="the focus in the file dialog's name box")
    box = [n for n in find_all(dialog, pyatspi.ROLE_TEXT) if focused(n)][0]
    if name is not None:
        set_text(box, name)
        wait_until(lambda: text_of(box) == name, what="%r in the name box" % name)
    name = text_of(box)
    keys("Return")
    return name


def saved_notice(app, name, replacing=False):
    if replacing:
        press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Yes"))
    find(app, pyatspi.ROLE_NOTIFICATION, "The reading is saved to " + name)


def popen(argv, env, logs):
    log = open(os.path.join(logs, "kestrune.log"), "ab")
    return subprocess.Popen(argv, env=env, stdout=log, stderr=log, cwd="/")


# A run whose account (the password database's entry for root) has a home of
# the test's: the real /etc is never changed, a private mount hides it.
def with_account_home(home, argv):
    home = os.fsencode(home)
    passwd = os.path.join(os.path.dirname(home.rstrip(b"/")), b"passwd-%d" % time.monotonic_ns())
    with open("/etc/passwd") as f:
        entries = [line.rstrip("\n").split(":") for line in f if line.count(":") == 6]
    with open(passwd, "wb") as f:
        for entry in entries:
            fields = [field.encode() for field in entry]
            if entry[2] == "0":
                fields[5] = home
            f.write(b":".join(fields) + b"\n")
    return ["unshare", "--mount", "--propagation", "private", "sh", "-c",
            'mount --bind "$0" /etc/passwd && exec "$@"', os.fsdecode(passwd)] + argv


NAMESPACES = subprocess.run(["unshare", "--mount", "--propagation", "private", "true"],
                            capture_output=True).returncode == 0
if not NAMESPACES:
    print("note: no mount namespace can be made here; the runs that need their own password entry are left out")

# 1. Closed standard streams: they are opened on /dev/null, the X connection
# and the signal pipe take other numbers, and what Qt writes to standard error
# (its debug output here) ends nothing.
for closed in ((1, 2), (0, 1, 2)):
    for attempt in range(3):
        s = Session("closed-%s-%d" % ("".join(map(str, closed)), attempt))
        env = s.env()
        env["QT_LOGGING_RULES"] = "kestrune.startup.debug=true;qt.qpa.*.debug=true"
        p = subprocess.Popen([KESTRUNE], env=env, cwd=s.home,
                             preexec_fn=lambda closed=closed: [os.close(fd) for fd in closed])
        app = app_of(p)
        find(app, pyatspi.ROLE_PUSH_BUTTON, BUTTON)
        targets = [os.readlink("/proc/%d/fd/%d" % (p.pid, fd)) for fd in closed]
        check(targets == ["/dev/null"] * len(closed),
              "streams %s closed at the start are /dev/null (start %d: %s)" % (closed, attempt + 1, targets))
        press(find(app, pyatspi.ROLE_PUSH_BUTTON, BUTTON))
        find(app, pyatspi.ROLE_LABEL, "Think about the Problem that is worrying you.")
        check(p.poll() is None, "streams %s closed: the program runs on (start %d)" % (closed, attempt + 1))
        p.send_signal(signal.SIGTERM)
        check(wait_exit(p) == 0, "streams %s closed: TERM ends it with 0 (start %d)" % (closed, attempt + 1))


# 2. A run as root with a user's HOME leaves the user's files the user's.
def foreign_to(home, uid):
    found = []
    for folder, folders, files in os.walk(home):
        for name in [folder] + [os.path.join(folder, n) for n in folders + files]:
            if os.lstat(name).st_uid != uid:
                found.append(name)
    return found


if os.getuid() == 0 and NAMESPACES:
    u = Session("sudo-user")
    root_home = os.path.join(WORK, "sudo-root-home")
    os.makedirs(root_home, exist_ok=True)
    for folder, folders, files in os.walk(u.home):
        for name in [folder] + [os.path.join(folder, n) for n in folders + files]:
            os.lchown(name, USER, USER)
    # sudo -E keeps the user's HOME and XDG_RUNTIME_DIR.
    env = u.env()
    env.pop("XDG_CONFIG_HOME")
    p = popen(with_account_home(root_home, [KESTRUNE]), env, root_home)
    app = app_of(p)
    find(app, pyatspi.ROLE_PUSH_BUTTON, BUTTON)
    check(leave(app, p) == 0, "root with the user's HOME: ends with code 0")
    check(u.stored_duration() == TODAY, "root with the user's HOME: the first date is stored")
    check(foreign_to(u.home, USER) == [], "a first store made by root is the user's: %s" % foreign_to(u.home, USER))
    check(stat.S_IMODE(os.stat(u.settings).st_mode) == 0o600, "a first store is private")
    # The user has made it readable to the group; the reminder is due.
    os.chmod(u.settings, 0o640)
    u.set_duration("2026-01-02")
    p = popen(with_account_home(root_home, [KESTRUNE]), env, root_home)
    app = app_of(p)
    press(find(app, pyatspi.ROLE_PUSH_BUTTON, "No"))
    find(app, pyatspi.ROLE_PUSH_BUTTON, BUTTON)
    check(leave(app, p) == 0, "root answers the update question and ends with code 0")
    info = os.stat(u.settings)
    check(u.stored_duration() == TODAY, "root's answer is stored")
    check((info.st_uid, info.st_gid, stat.S_IMODE(info.st_mode)) == (USER, USER, 0o640),
          "the store keeps its owner, group and mode (%d:%d %o)" % (info.st_uid, info.st_gid, info.st_mode))
    check(foreign_to(u.home, USER) == [], "nothing in the user's HOME is root's: %s" % foreign_to(u.home, USER))
    # The user's own next start can still write its date. The folders above
    # the test's HOME are root's own and private: the user may pass them.
    above = os.path.dirname(u.home)
    while above.startswith(WORK.rstrip("/")) or WORK.startswith(above + "/"):
        if above in ("/", "/tmp"):
            break
        os.chmod(above, stat.S_IMODE(os.stat(above).st_mode) | 0o011)
        above = os.path.dirname(above)
    u.set_duration("")
    own = {k: v for k, v in env.items() if not k.startswith(("DBUS_", "QT_", "XDG_RUNTIME"))}
    own.update(QT_QPA_PLATFORM="offscreen")
    p = popen(["setpriv", "--reuid", str(USER), "--regid", str(USER), "--clear-groups", KESTRUNE], own, root_home)
    wait_until(lambda: u.stored_duration() == TODAY, what="the user's own start to store its date")
    p.send_signal(signal.SIGTERM)
    check(wait_exit(p) == 0, "the user's own start stores its date and ends with code 0")
    check(foreign_to(u.home, USER) == [], "the user's HOME stays the user's")
else:
    print("note: the run as root with a user's HOME needs root and a mount namespace; left out")

# 2b. What the program and Qt write for root in a user's folders through the
# file dialog stays the user's: Qt's own file of the dialog's state (made
# with its folder, then replaced) and a reading replaced, with its group.
NOBODY, GROUP = 65534, 100
if os.getuid() == 0 and NAMESPACES:
    u = Session("sudo-dialog")
    root_home = os.path.join(WORK, "sudo-dialog-root-home")
    os.makedirs(root_home, exist_ok=True)
    documents = os.path.join(u.home, "Documents")
    os.makedirs(documents)
    kept = os.path.join(documents, "kept.pdf")
    with open(kept, "wb") as f:
        f.write(b"an older reading")
    os.chmod(kept, 0o640)
    for folder, folders, files in os.walk(u.home):
        for name in [folder] + [os.path.join(folder, n) for n in folders + files]:
            os.lchown(name, NOBODY, NOBODY)
    os.lchown(kept, NOBODY, GROUP)
    env = u.env()
    env.pop("XDG_CONFIG_HOME")
    state = os.path.join(u.home, ".config", "QtProject.conf")
    for run, name in ((1, "kept.pdf"), (2, None)):
        p = popen(with_account_home(root_home, [KESTRUNE]), env, root_home)
        app = app_of(p)
        name = save_reading(app, name)
        saved_notice(app, name, replacing=run == 1)
        check(leave(app, p) == 0, "root saves a reading in the user's HOME (run %d) and ends with code 0" % run)
        check(foreign_to(u.home, NOBODY) == [], "run %d: nothing in the user's HOME is root's: %s"
              % (run, foreign_to(u.home, NOBODY)))
        if run == 1:
            info = os.stat(kept)
            check((info.st_uid, info.st_gid, stat.S_IMODE(info.st_mode)) == (NOBODY, GROUP, 0o640),
                  "the reading replaced keeps its owner, group and mode (%d:%d %o)"
                  % (info.st_uid, info.st_gid, info.st_mode))
            check(os.path.isfile(state), "the dialog's state is kept in the user's configuration folder")
            # The user has made it the group's.
            os.chown(state, NOBODY, GROUP)
            os.chmod(state, 0o640)
        else:
            info = os.stat(state)
            check((info.st_uid, info.st_gid, stat.S_IMODE(info.st_mode)) == (NOBODY, GROUP, 0o640),
                  "the dialog's state, written again, keeps its owner, group and mode (%d:%d %o)"
                  % (info.st_uid, info.st_gid, info.st_mode))
else:
    print("note: root saving in a user's HOME needs root and a mount namespace; left out")

# 3. One copy per user with and without a runtime folder, either one first.
for first_has, second_has in ((True, False), (False, True)):
    s = Session("both-%s-%s" % (first_has, second_has))
    tmp = os.path.join(s.home, "tmp")
    os.makedirs(tmp)

    def env_of(has):
        env = s.env()
        env["TMPDIR"] = tmp
        if not has:
            env.pop("XDG_RUNTIME_DIR")
        return env

    first = popen([KESTRUNE], env_of(first_has), s.home)
    find(app_of(first), pyatspi.ROLE_PUSH_BUTTON, BUTTON)
    second = popen([KESTRUNE], env_of(second_has), s.home)
    check(refused(second), "a copy %s XDG_RUNTIME_DIR beside one %s it is turned away"
          % ("with" if second_has else "without", "with" if first_has else "without"))
    check(glob.glob(os.path.join(tmp, "*")) == [], "nothing is made in the temporary folder")
    if NAMESPACES and not first_has:
        env = env_of(False)
        env.pop("HOME")
        third = popen(with_account_home(s.home, [KESTRUNE]), env, s.home)
        check(refused(third), "a copy without HOME and XDG_RUNTIME_DIR is turned away too")
    check(leave(app_of(first), first) == 0, "the first copy ends with code 0")

# 3b. One copy per user with a home that cannot be written (here a read-only
# mount of it), whatever runtime folder each copy is given, none included
# (and no /run/user/<uid> of the user's: an empty one hides the machine's);
# a copy killed with KILL keeps no one out.
def confined(home, argv):
    script = ('mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && '
              '{ [ ! -d /run/user ] || mount -t tmpfs -o mode=0755 none /run/user; } && exec "$@"')
    return ["unshare", "--mount", "--propagation", "private", "sh", "-c", script, home] + argv


if NAMESPACES:
    for case, runtimes in (("two runtime folders", ("a", "b")), ("no runtime folder", (None, None))):
        s = Session("read-only-home-%s" % case.replace(" ", "-"))
        envs = []
        for runtime in runtimes:
            env = s.env()
            if runtime is None:
                env.pop("XDG_RUNTIME_DIR")
            else:
                env["XDG_RUNTIME_DIR"] = os.path.join(WORK, "read-only-run-%s-%s" % (case.replace(" ", "-"), runtime))
                os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
            envs.append(env)
        before = sorted(os.listdir(s.home))
        logs = os.path.join(WORK, "read-only-logs-" + case.replace(" ", "-"))
        os.makedirs(logs)
        first = popen(confined(s.home, [KESTRUNE]), envs[0], logs)
        find(app_of(first), pyatspi.ROLE_PUSH_BUTTON, BUTTON)
        second = popen(confined(s.home, [KESTRUNE]), envs[1], logs)
        check(refused(second), "a read-only home, %s: the second copy is turned away" % case)
        first.kill()
        first.wait()
        third = popen(confined(s.home, [KESTRUNE]), envs[1], logs)
        app = app_of(third)
        find(app, pyatspi.ROLE_PUSH_BUTTON, BUTTON)
        step("a read-only home, %s: a copy killed with KILL keeps no one out" % case)
        check(leave(app, third) == 0, "a read-only home, %s: the next copy ends with code 0" % case)
        check(sorted(os.listdir(s.home)) == before, "a read-only home, %s: nothing is made in it" % case)
else:
    print("note: a read-only home needs a mount namespace; left out")

# 4. A second signal ends a program whose main thread is held (here by a
# pipe in the place of the font configuration) at once.
s = Session("second-signal")
os.makedirs(os.path.join(s.home, ".config", "fontconfig"))
os.mkfifo(os.path.join(s.home, ".config", "fontconfig", "fonts.conf"))
p = s.start()


def held():
    for task in glob.glob("/proc/%d/task/*/wchan" % p.pid):
        try:
            with open(task) as f:
                if f.read().strip() in ("wait_for_partner", "fifo_open"):
                    return True
        except OSError:
            pass
    return False


wait_until(held, what="the start to be held by the pipe")
p.send_signal(signal.SIGTERM)
time.sleep(0.5)
check(p.poll() is None, "a first TERM waits for the program's own end")
p.send_signal(signal.SIGTERM)
code = wait_exit(p, timeout=10)
check(code == -signal.SIGTERM, "a second TERM ends it at once (got %s)" % code)

# 5. A HOME that is not valid UTF-8: nothing is written anywhere else.
if NAMESPACES:
    base = os.path.join(WORK, "odd-home-base").encode()
    home = os.path.join(base, b"caf\xe9\xff")
    account = os.path.join(base, b"account")
    os.makedirs(home)
    os.makedirs(account)
    s = Session("odd-home")
    env = {k.encode(): v.encode() for k, v in s.env().items() if k != "XDG_CONFIG_HOME"}
    env[b"HOME"] = home
    p = popen(with_account_home(account, [KESTRUNE]), env, s.home)
    app = app_of(p)
    # The file dialog keeps its state, and the reading is saved where the
    # dialog opens: as without HOME, in the account's home.
    name = save_reading(app)
    saved_notice(app, name)
    check(leave(app, p) == 0, "with a HOME not in UTF-8: starts and ends with code 0")
    check(sorted(n for n in os.listdir(base) if not n.startswith(b"passwd-")) == [b"account", b"caf\xe9\xff"],
          "nothing is made beside that HOME: %s" % os.listdir(base))
    check(os.listdir(home) == [], "nothing is made in it: %s" % os.listdir(home))
    check(os.path.isfile(os.path.join(account, os.fsencode(name))) and
          os.path.isfile(os.path.join(account, b".config", b"QtProject.conf")),
          "the reading and the dialog's state are in the account's home: %s" % os.listdir(account))
# 6. The end after Copy Reading, with a clipboard manager that is asked to
# keep the clipboard (as X11 programs do at their end): one that never
# answers does not hold the end up for long, one that works gets the reading.
# How long each end takes is measured and said.
MANAGER = os.environ.get("KESTRUNE_E2E_CLIPBOARD_MANAGER")
if MANAGER and os.environ.get("KESTRUNE_E2E_PLATFORM", "xcb") == "xcb":
    for manager, end in (("silent", "TERM"), ("silent", "Exit"), ("working", "TERM"), ("working", "Exit")):
        s = Session("clipboard-%s-%s" % (manager, end))
        kept = os.path.join(s.home, "clipboard-manager.txt")
        fake = subprocess.Popen([MANAGER, manager, kept], stdout=subprocess.PIPE, text=True)
        check(fake.stdout.readline().strip() == "ready", "a %s clipboard manager runs" % manager)
        p = s.start()
        app = app_of(p)
        press(find(app, pyatspi.ROLE_PUSH_BUTTON, BUTTON))
        back = find(app, pyatspi.ROLE_PUSH_BUTTON, "Back", timeout=60)
        wait_until(lambda: focused(back), what="the focus on the chart's Back")
        keys("ctrl+c")
        find(app, pyatspi.ROLE_NOTIFICATION, "The reading is copied")
        if end == "TERM":
            began = time.monotonic()
            p.send_signal(signal.SIGTERM)
            code = wait_exit(p)
        else:
            press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
            frame = find(app, pyatspi.ROLE_CHECK_BOX, "Click Here To Visit www.Vessomar.com Now")
            while frame.getRole() != pyatspi.ROLE_FRAME:
                frame = frame.parent
            exit_button = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Exit")
            began = time.monotonic()
            press(exit_button)
            code = wait_exit(p)
        took = time.monotonic() - began
        check(code == 0, "after Copy Reading, with a %s clipboard manager, %s ends it with code 0" % (manager, end))
        print("figure: after Copy Reading, with a %s clipboard manager, the end by %s took %.2f s"
              % (manager, end, took), flush=True)
        check(os.path.exists(kept + ".asked"), "the %s clipboard manager was asked to keep the clipboard" % manager)
        # Qt's own hand-over, at the destruction of its clipboard, waits up to
        # 5 s for an answer and says so when none came.
        with open(os.path.join(s.home, "kestrune.log"), errors="replace") as f:
            log = f.read()
        check("Unable to receive an event from the clipboard manager" not in log,
              "the end (%s, a %s clipboard manager) never waits out Qt's own time for an answer" % (end, manager))
        if manager == "working":
            with open(kept, encoding="utf-8") as f:
                text = f.read()
            check(re.search(r"Past\b.*\d-\d-\d", text, re.S) and "beans" in text,
                  "the working clipboard manager got the reading (%s): %r" % (end, text[:200]))
        fake.kill()
        fake.wait()
else:
    print("note: no clipboard manager of the tests' own (or not on X11); the end after Copy Reading is left out")

step("launch conditions")
print("1 passed, 0 failed")
