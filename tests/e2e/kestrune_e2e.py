"""Drives the real kestrune executable from outside through the accessibility
bus (AT-SPI), as a screen reader or a test robot would."""
import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi

# Presses that open a modal window get their reply late; do not hang on them.
pyatspi.setTimeout(3000, 15000)

KESTRUNE = os.path.abspath(sys.argv[1])
WORK = os.environ.get("KESTRUNE_E2E_WORK") or tempfile.mkdtemp()
SHIFT = 7
# Time limits leave room for a loaded two-core machine running the sanitizer
# build; a scenario that waits for a state polls it, so a fast run stays fast.
TIMEOUT = int(os.environ.get("KESTRUNE_E2E_TIMEOUT", "30"))
# The caption of every window, from the version the program says it is.
VERSION = subprocess.run([KESTRUNE, "--version"], check=True, capture_output=True,
                         text=True).stdout.split()[-1]
CAPTION = "Kestrune v" + VERSION
# The sites the program was built for (set by the build; these are its defaults).
FORUM_SITE = os.environ.get("KESTRUNE_FORUM_SITE", "http://www.vessomar.com")
HELP_SITE = os.environ.get("KESTRUNE_HELP_SITE", "http://help.vessomar.com")


def forum_page(path=""):
    return FORUM_SITE + path


def help_page(path):
    return HELP_SITE + path

SESSIONS = []


def fail(message):
    print("FAIL: " + message, flush=True)
    for session in SESSIONS:
        try:
            with open(os.path.join(session.home, "kestrune.log"), errors="replace") as f:
                tail = f.read()[-4000:]
        except OSError:
            continue
        if tail:
            print("--- the program's output in %s:\n%s" % (session.home, tail), flush=True)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print("ok - " + message, flush=True)


def step(message):
    """Reports a step that the scenario got through: what it waited for came."""
    print("ok - " + message, flush=True)


def scramble(text):
    return "".join(chr(ord(c) + SHIFT) for c in reversed(text) if 0 <= ord(c) + SHIFT <= 255)


def unscramble(text):
    return "".join(chr(ord(c) - SHIFT) for c in reversed(text) if 0 <= ord(c) - SHIFT <= 255)


class Session:
    """A user's home with a recording browser; starts and drives kestrune."""

    def __init__(self, name):
        self.home = os.path.join(WORK, name)
        self.bin = os.path.join(self.home, "bin")
        self.runtime = os.path.join(self.home, "run")
        os.makedirs(self.bin, exist_ok=True)
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)
        self.url_log = os.path.join(self.home, "opened-urls.txt")
        opener = os.path.join(self.bin, "xdg-open")
        with open(opener, "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' % self.url_log)
        os.chmod(opener, 0o755)
        self.settings = os.path.join(self.home, ".config", "kestrune.conf")
        # Further variables for the program's environment.
        self.extra_env = {}
        SESSIONS.append(self)

    def env(self):
        env = dict(os.environ)
        env.update(HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_RUNTIME_DIR=self.runtime, PATH=self.bin + ":" + env.get("PATH", ""),
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_QPA_PLATFORM=os.environ.get("KESTRUNE_E2E_PLATFORM", "xcb"),
                   QT_ACCESSIBILITY="1", LC_ALL="C.UTF-8")
        env.pop("QT_QPA_PLATFORMTHEME", None)
        env.update(self.extra_env)
        return env

    def start(self):
        log = open(os.path.join(self.home, "kestrune.log"), "ab")
        return subprocess.Popen([KESTRUNE], env=self.env(), stdout=log, stderr=log, cwd=self.home)

    def opened(self):
        try:
            with open(self.url_log) as f:
                return [line.rstrip("\n") for line in f]
        except FileNotFoundError:
            return []

    def wait_opened(self, count, timeout=TIMEOUT):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if len(self.opened()) >= count:
                return self.opened()
            time.sleep(0.1)
        return self.opened()

    def stored_duration(self):
        """The unscrambled "Duration" value from the settings file, or None."""
        try:
            with open(self.settings, encoding="utf-8") as f:
                lines = f.read().splitlines()
        except FileNotFoundError:
            return None
        for line in lines:
            if "=" in line and not line.startswith("["):
                key, value = line.split("=", 1)
                value = value.strip().strip('"')
                # Qt's INI files double an @ that starts a text ("@@" is "@").
                if value.startswith("@@"):
                    value = value[1:]
                return unscramble(value)
        return None

    def set_duration(self, date_text):
        with open(self.settings, encoding="utf-8") as f:
            lines = f.read().splitlines()
        out = []
        for line in lines:
            if "=" in line and not line.startswith("["):
                key = line.split("=", 1)[0]
                value = scramble(date_text)
                if value.startswith("@"):
                    value = "@" + value
                line = key + "=" + '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'
            out.append(line)
        with open(self.settings, "w", encoding="utf-8") as f:
            f.write("\n".join(out) + "\n")


def app_of(process, timeout=TIMEOUT):
    desktop = pyatspi.Registry.getDesktop(0)
    deadline = time.time() + timeout
    while time.time() < deadline:
        for i in range(desktop.childCount):
            try:
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == process.pid:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    fail("kestrune never appeared on the accessibility bus")


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def find(root, role=None, name=None, starts=None, visible=True, timeout=TIMEOUT):
    deadline = time.time() + timeout
    while True:
        for node in walk(root):
            try:
                if role is not None and node.getRole() != role:
                    continue
                if name is not None and node.name != name:
                    continue
                if starts is not None and not (node.name or "").startswith(starts):
                    continue
                if visible and not showing(node):
                    continue
                return node
            except Exception:
                continue
        if time.time() > deadline:
            fail("nothing found with role=%s name=%r starts=%r" % (role, name, starts))
        time.sleep(0.2)


def find_all(root, role=None, visible=True):
    """The controls on screen now; one that goes away during the walk (a
    message box closing) is left out instead of failing the walk."""
    found = []
    for node in walk(root):
        try:
            if (role is None or node.getRole() == role) and (not visible or showing(node)):
                found.append(node)
        except Exception:
            continue
    return found


def press(node):
    """Runs the control's press action. A press that opens a modal window is
    answered only once that window closes; the call then times out harmlessly."""
    action = node.queryAction()
    index = 0
    for i in range(action.nActions):
        if action.getName(i).lower() in ("press", "click", "toggle"):
            index = i
            break
    try:
        action.doAction(index)
    except Exception as error:
        if "reply" not in str(error).lower():
            raise


def leave(app, process):
    """Exit on the main or chart window, then Exit on the exit screen."""
    press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
    find(app, pyatspi.ROLE_CHECK_BOX, "Click Here To Visit www.Vessomar.com Now")
    press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
    return wait_exit(process)


def set_text(node, text):
    editable = node.queryEditableText()
    editable.setTextContents(text)


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        return node.name


def wait_exit(process, timeout=TIMEOUT):
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        fail("kestrune did not end")


def wait_until(predicate, timeout=TIMEOUT, what="condition", every=0.2):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if predicate():
            return True
        time.sleep(every)
    fail("timed out waiting for " + what)


def wait_showing(node, timeout=TIMEOUT, what=None):
    """Waits until one control, found beforehand, is on screen: a cheap poll of
    its state instead of a walk of the whole tree."""
    wait_until(lambda: showing(node), timeout, what or "%r to show" % node.name, every=0.05)
    return time.time()

def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def keys(*names):
    """Types keys into whatever window has the focus, as the user does."""
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def output_of(*args):
    return subprocess.run(args, capture_output=True, text=True).stdout


def frames(title=None):
    """The frames (x, y, width, height, window id) of the mapped windows with
    this title (a pattern; the program's caption by default), title bar and
    borders included, as the window manager draws them."""
    found = []
    title = title or "^%s$" % re.escape(CAPTION)
    for wid in output_of("xdotool", "search", "--onlyvisible", "--name", title).split():
        info = output_of("xwininfo", "-id", wid)
        extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)", output_of("xprop", "-id", wid, "_NET_FRAME_EXTENTS"))
        if "IsViewable" not in info or not extents:
            continue
        get = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
        left, right, top, bottom = (int(v) for v in extents.groups())
        found.append((get("Absolute upper-left X") - left, get("Absolute upper-left Y") - top,
                      get("Width") + left + right, get("Height") + top + bottom, wid))
    return found


def one_frame(what, title=None, other_than=None):
    """The one frame with this title (other than the frame `other_than`),
    once there is just one."""
    box = []

    def framed():
        box[:] = [f for f in frames(title) if f[:4] != other_than]
        return len(box) == 1
    wait_until(framed, what="one framed window: " + what)
    return box[0]


def exit_screen_exit(app, what="the exit screen"):
    """The exit screen's Exit button, once the exit screen is the only window
    on screen and the user has gone to it (it does not take the focus from
    other programs by itself)."""
    frame = find(app, pyatspi.ROLE_CHECK_BOX, "Click Here To Visit www.Vessomar.com Now")
    while frame.getRole() != pyatspi.ROLE_FRAME:
        frame = frame.parent
    exit_button = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Exit")
    shown = output_of("xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(frame.name)).split()
    check(len(shown) == 1, "%s: the exit screen alone is on screen" % what)
    subprocess.run(["xdotool", "windowactivate", "--sync", shown[0]], check=False)
    wait_until(lambda: focused(exit_button), what="%s: the focus on the exit screen's Exit" % what)
    return exit_button


# The rules of a reading, written out independently of the program.
ELEMENTS = {1: "Fire", 2: "Water", 3: "Air", 4: "Earth"}
PARTS = ["Eye", "Head", "Eye", "Hand", "Heart", "Hand", "Foot", "Horse", "Foot"]


def titles_and_codes(c):
    titles = ["%s in %s" % (ELEMENTS[c[k]], PARTS[k]) for k in range(9)]
    codes = ["%d-%d-%d" % (c[2], c[1], c[0]), "%d-%d-%d" % (c[5], c[4], c[3]), "%d-%d-%d" % (c[8], c[7], c[6])]
    return titles, codes


def combinations(c):
    c = [None] + list(c)
    names = []
    allv = lambda a, b, d, v: c[a] == v and c[b] == v and c[d] == v
    if allv(4, 5, 6, 1): names.append("The Three Stars")
    if allv(7, 8, 9, 4): names.append("Mother Earth")
    if allv(1, 4, 7, 2): names.append("Satisfaction")
    if allv(1, 4, 7, 1): names.append("Inspiration")
    if allv(1, 4, 7, 3): names.append("Good Fortune")
    if c[1] + c[4] + c[7] in (7, 9): names.append("Chance")
    if allv(2, 5, 8, 2): names.append("Harmony")
    if allv(2, 5, 8, 1): names.append("The Way Forward")
    if allv(2, 5, 8, 3): names.append("Joy")
    if allv(1, 5, 9, 2) or allv(3, 5, 7, 2): names.append("News")
    if c[3] + c[5] + c[7] == c[1] + c[5] + c[9]: names.append("Balance ")
    if c[1] == 1 and c[2] == 1 and c[3] == 3: names.append("The Comet")
    if c[1] == 4 and c[2] == 1 and c[3] == 4: names.append("The Saddlebag")
    return names


def flat(text):
    """A text as one line, its lines and runs of spaces joined."""
    return " ".join(text.split())


def _libc():
    import ctypes
    return ctypes.CDLL(None, use_errno=True)


def mount(source, path, kind, flags=0, options=""):
    """A mount by the system call itself: mount(8) refuses everyone but root,
    also in a user namespace of one's own. `kind` None with MS_BIND binds."""
    import ctypes
    if _libc().mount(source.encode(), path.encode(), kind.encode() if kind else None, flags,
                     options.encode() if options else None) != 0:
        raise OSError(ctypes.get_errno(), "mount %s" % path)


def unmount(path):
    import ctypes
    if _libc().umount2(path.encode(), 0) != 0:
        raise OSError(ctypes.get_errno(), "umount %s" % path)


MS_RDONLY = 1
MS_BIND = 4096


class Notices:
    """What the program says at the foot of its window, as a screen reader
    hears it: every notice it showed, in order, however short-lived."""

    def __init__(self):
        self.said = []
        pyatspi.Registry.registerEventListener(self._heard, "object:state-changed:showing",
                                               "object:property-change:accessible-name")

    def _heard(self, event):
        try:
            if event.source.getRole() == pyatspi.ROLE_NOTIFICATION and event.source.name:
                if event.type.endswith("showing") and not event.detail1:
                    return
                self.said.append(event.source.name)
        except Exception:
            pass

    def all(self):
        from gi.repository import GLib
        while GLib.MainContext.default().iteration(False):
            pass
        return list(self.said)

    def mark(self):
        """Where the notices of what is done next begin."""
        return len(self.all())

    def wait(self, app, text, since):
        """The notice `text`, shown since `since`: as a screen reader was told
        it, and drawn in the window if it is still there when looked at (it
        is shown for a few seconds only)."""
        node = []

        def shown():
            heard = text in self.all()[since:]
            node[:] = [n for n in find_all(app, pyatspi.ROLE_NOTIFICATION) if n.name == text]
            return node or heard
        deadline = time.time() + TIMEOUT
        while not shown():
            if time.time() > deadline:
                fail("no notice %r; the notices shown: %r" % (text, self.all()[since:]))
            time.sleep(0.1)
        for n in node:
            extents = n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            check(extents.width > 50 and extents.height > 10, "%r is drawn in the window (%dx%d)"
                  % (text, extents.width, extents.height))
        step("The notice %r" % text)

    def none(self, since, text):
        said = [n for n in self.all()[since:] if text in n]
        check(not said, "no notice %r: %r" % (text, said))


class Chart:
    """The chart of a reading asked for by keys on the main window, once it
    is up with the focus on its Back: its window, its frame on the bus and
    the names of its nine squares, 1 to 9."""

    def __init__(self, app):
        reading_button = find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
        wait_until(lambda: focused(reading_button), what="the focus on the reading button")
        keys("space")
        back = find(app, pyatspi.ROLE_PUSH_BUTTON, "Back", timeout=60)
        wait_until(lambda: focused(back), what="the focus on the chart's Back")
        ids = output_of("xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(CAPTION)).split()
        check(len(ids) == 1, "one chart window on screen")
        self.wid = ids[0]
        self.frame = find(app, pyatspi.ROLE_FRAME, "Your Kumalak Reading, " + CAPTION)
        names = {}
        for label in find_all(app, pyatspi.ROLE_LABEL):
            m = re.match(r"^(\d)\. \w+: (\d) beans?\. ", label.name or "")
            if m:
                names[int(m.group(1))] = label.name
        check(sorted(names) == list(range(1, 10)), "the chart names its nine squares: %r" % names)
        self.squares = [names[k] for k in range(1, 10)]
        self.counts = [int(re.match(r"^\d\. \w+: (\d)", name).group(1)) for name in self.squares]

    def activate(self):
        """Back on the chart, as the user is before a command: once the
        window manager has given it the focus again after a dialog, or by
        going to it."""
        def active():
            if self.frame.getState().contains(pyatspi.STATE_ACTIVE):
                return True
            subprocess.run(["xdotool", "windowactivate", "--sync", self.wid], check=False)
            return self.frame.getState().contains(pyatspi.STATE_ACTIVE)
        wait_until(active, what="the chart window active", every=0.3)
