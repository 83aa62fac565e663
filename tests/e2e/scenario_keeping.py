"""A reading kept, by keys alone: the chart's own menu (Shift+F10), saved as
a PDF and as a picture through the real file dialog, a file replaced only
after the dialog's question, a full disk and a read-only folder that leave
nothing behind, printed to a file through the print dialog, and copied;
every outcome shown in the window and told to a screen reader."""
import os
import re
import struct
import subprocess
import sys

WORK_FOLDER = os.environ.get("KESTRUNE_E2E_WORK", "")
# The full disk and the read-only folder are file systems of the run's own:
# mounted in a mount namespace of this scenario's, gone when it ends, never
# seen by the rest of the machine.
if "KESTRUNE_E2E_OWN_MOUNTS" not in os.environ:
    slave = 'mount --make-rslave "$(findmnt -n -o TARGET -T "$0")" && exec "$@"'
    for wrapper in (["unshare", "--mount"],  # as root
                    # as another user, keeping through exec what it may do in its namespace
                    ["unshare", "--map-current-user", "--keep-caps", "--mount"],
                    # as root in a chroot, whose root is no mount point
                    ["unshare", "--mount", "--propagation", "unchanged", "sh", "-c", slave, WORK_FOLDER]):
        if subprocess.run(wrapper + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            os.environ["KESTRUNE_E2E_OWN_MOUNTS"] = "1"
            os.execvp(wrapper[0], wrapper + [sys.executable] + sys.argv)
    os.environ["KESTRUNE_E2E_OWN_MOUNTS"] = "0"

import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

from kestrune_e2e import (MS_RDONLY, Chart, Notices, Session, app_of, check, combinations, find,  # noqa: E402
                          find_all, flat, focused, keys, leave, mount, output_of, set_text, step, text_of,
                          titles_and_codes, unmount, wait_until)


FOCUSED = []


def took_focus(event):
    if event.detail1:
        try:
            FOCUSED.append((event.source.getRole(), event.source.name))
        except Exception:
            pass


pyatspi.Registry.registerEventListener(took_focus, "object:state-changed:focused")


def wait_focus(role, name):
    """Waits until the control `name` has taken the focus, as the bus tells
    its listeners."""
    def came():
        while GLib.MainContext.default().iteration(False):
            pass
        return (role, name) in FOCUSED
    wait_until(came, what="the focus on %r" % name, every=0.05)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


LIGATURES = re.compile("[\ufb00-\ufb06]")


def check_page(path, squares, counts, what):
    info = output_of("pdfinfo", path)
    check(re.search(r"^Pages:\s+1$", info, re.M), "%s: one page\n%s" % (what, info))
    check(re.search(r"^Page size:.*\(A4\)", info, re.M), "%s: on A4, the paper of the locale\n%s" % (what, info))
    text = flat(output_of("pdftotext", path, "-"))
    # Plain letters, as a search or a copy from the page finds them.
    check(not LIGATURES.search(text), "%s: no ligature characters in the text: %r"
          % (what, sorted(set(LIGATURES.findall(text)))))
    # Each row's squares from the highest to the lowest, as its code reads.
    listed = [int(m) for m in re.findall(r"\b(\d)\. \w+: \d beans?\.", text)]
    check(listed == [3, 2, 1, 6, 5, 4, 9, 8, 7], "%s: the squares listed as each row's code reads: %r"
          % (what, listed))
    titles, codes = titles_and_codes(counts)
    wanted = ["Kestrune Interpretation", "Cast on ", "Kestrune Chart", "Special Combination"]
    wanted += ["%s: %s" % (row, code) for row, code in zip(("Past", "Present", "Future"), codes)]
    wanted += [flat(square) for square in squares]
    wanted += ["%s in %s" % (t.split(" in ")[0], t.split(" in ")[1]) for t in titles]
    wanted += combinations(counts) or []
    if 1 in counts:
        wanted += ["fire"]
    missing = [w for w in wanted if w not in text]
    check(not missing, "%s: the page's text has %r\n%s" % (what, missing, text))
    step("%s: one A4 page with the whole reading as text" % what)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", "%s is a PNG picture" % path)
    return struct.unpack(">II", head[16:24])


def fill(box, text):
    """Puts a name in a box through the accessibility interface, as dictation
    does: typed, a name that is there would bring up the box's completion
    list, which takes the Enter that follows."""
    set_text(box, text)
    wait_until(lambda: text_of(box) == text, what="%r in the box" % text)


def save_dialog(app, opener=None):
    if opener is None:
        chart.activate()
        opener = ("ctrl+s",)
    keys(*opener)
    dialog = find(app, pyatspi.ROLE_DIALOG, "Save Reading As")
    wait_until(lambda: any(focused(n) for n in find_all(dialog, pyatspi.ROLE_TEXT)),
               what="the focus in the file dialog's name box")
    box = [n for n in find_all(dialog, pyatspi.ROLE_TEXT) if focused(n)][0]
    return dialog, box


def gone(app, role, name):
    wait_until(lambda: not [n for n in find_all(app, role) if n.name == name], what="%r to go" % name)


def message(app, starts):
    label = find(app, pyatspi.ROLE_LABEL, starts=starts)
    box = label
    while box.getRole() not in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
        box = box.parent
    return label, box


s = Session("keeping")
documents = os.path.join(s.home, "Documents")
os.makedirs(documents)
notices = Notices()
p = s.start()
app = app_of(p)
# The chart says what it holds: the nine squares as the window names them.
chart = Chart(app)
squares, counts = chart.squares, chart.counts

# The menu, from the keyboard.
keys("shift+F10")
# A context menu is a popup, which Qt keeps out of the tree of windows: it is
# met as a screen reader meets it, by the focus its items take.
for item in ("Copy Reading", "Save Reading As\u2026", "Print Reading\u2026"):
    keys("Down")
    wait_focus(pyatspi.ROLE_MENU_ITEM, item)
step("Shift+F10 opens the chart's menu: Copy Reading, Save Reading As\u2026, Print Reading\u2026")

# Save as a PDF, with the name offered, in the documents folder.
dialog, box = save_dialog(app, opener=("s",))
offered = text_of(box)
check(re.fullmatch(r"Kumalak reading \d{4}-\d\d-\d\d \d\d\.\d\d\.pdf", offered), "the name offered: %r" % offered)
since = notices.mark()
keys("Return")
saved = os.path.join(documents, offered)
notices.wait(app, "The reading is saved to " + offered, since)
check(os.path.isfile(saved), "the PDF is in the documents folder")
check_page(saved, squares, counts, "the saved PDF")
hour_minute = re.search(r"(\d\d)\.(\d\d)\.pdf$", offered).groups()
check("%s:%s" % hour_minute in flat(output_of("pdftotext", saved, "-")), "the page says when the beans were cast")

# A picture: the type chosen in the dialog gives the name its suffix.
dialog, box = save_dialog(app)
keys("ctrl+a")
type_text("picture")
keys("Tab")
wait_focus(pyatspi.ROLE_COMBO_BOX, "PDF document (*.pdf)")
keys("Down")
find(dialog, pyatspi.ROLE_COMBO_BOX, "PNG picture (*.png)")
since = notices.mark()
keys("Return")
picture = os.path.join(documents, "picture.png")
notices.wait(app, "The reading is saved to picture.png", since)
geometry = output_of("xwininfo", "-id", chart.wid)
size = tuple(int(re.search(key + r":\s+(\d+)", geometry).group(1)) for key in ("Width", "Height"))
# Twice the window's size; taller where the special combinations are more
# than their box shows, which the picture shows unfolded.
shot = png_size(picture)
check(shot[0] == size[0] * 2 and shot[1] >= size[1] * 2,
      "the picture is the window at twice its size: %r for %r" % (shot, size))
step("Saved as picture.png: %dx%d for the window's %dx%d" % (shot[0], shot[1], size[0], size[1]))

# A file that is there is replaced only after the dialog's question.
before = os.stat(picture)
for answer, replaced in (("Escape", False), ("y", True)):
    dialog, box = save_dialog(app)
    fill(box, "picture.png")
    keys("Return")
    question, box = message(app, "picture.png already exists.")
    since = notices.mark()
    keys(answer)
    if not replaced:
        gone(app, pyatspi.ROLE_LABEL, question.name)
        keys("Escape")
        gone(app, pyatspi.ROLE_DIALOG, "Save Reading As")
        after = os.stat(picture)
        check((after.st_ino, after.st_mtime_ns) == (before.st_ino, before.st_mtime_ns),
              "No keeps the file as it was")
    else:
        wait_until(lambda: os.stat(picture).st_ino != before.st_ino, what="Yes to replace the file")
        notices.wait(app, "The reading is saved to picture.png", since)
        step("Yes replaces the file (a new one took its place)")
step("An existing file is replaced only after Yes to the dialog's question")

# A full disk and a read-only folder: the message says what failed, and
# nothing is left behind.
if os.environ.get("KESTRUNE_E2E_OWN_MOUNTS") == "1":
    full = os.path.join(documents, "full")
    read_only = os.path.join(documents, "read-only")
    os.makedirs(full)
    os.makedirs(read_only)
    mount("kestrune-full", full, "tmpfs", 0, "size=128k,mode=0777")
    mount("kestrune-ro", read_only, "tmpfs", MS_RDONLY, "size=64k,mode=0777")
    filler = os.open(os.path.join(full, "filler"), os.O_WRONLY | os.O_CREAT, 0o644)
    try:
        while os.write(filler, b"\0" * 4096):
            pass
    except OSError:
        pass
    os.close(filler)
    for folder, reason in ((full, "No space left on device"), (read_only, "Read-only file system")):
        dialog, box = save_dialog(app)
        keys("ctrl+a")
        type_text(os.path.basename(folder) + "/reading.pdf")
        keys("Return")
        label, box = message(app, "The reading could not be saved to reading.pdf.")
        check(box.getRole() == pyatspi.ROLE_ALERT, "the failure is an alert (the error icon's message box)")
        check(reason in label.name, "the message says what failed: %r" % label.name)
        keys("Return")
        gone(app, pyatspi.ROLE_LABEL, label.name)
        # Back in the dialog, in the folder chosen, with the name chosen.
        dialog = find(app, pyatspi.ROLE_DIALOG, "Save Reading As")
        wait_until(lambda: any(focused(n) and text_of(n) == "reading.pdf" for n in find_all(dialog, pyatspi.ROLE_TEXT)),
                   what="the file dialog back with the name chosen")
        where = [n for n in find_all(dialog, pyatspi.ROLE_COMBO_BOX) if n.name and n.name.startswith("/")]
        check(any(os.path.realpath(n.name) == os.path.realpath(folder) for n in where) or not where,
              "the file dialog is back in %s: %r" % (folder, [n.name for n in where]))
        keys("Escape")
        gone(app, pyatspi.ROLE_DIALOG, "Save Reading As")
        left = sorted(os.listdir(folder))
        check(left == (["filler"] if folder == full else []), "nothing is left in %s: %r" % (folder, left))
        step("Saving to a %s says %r and leaves nothing" % (os.path.basename(folder), reason))
    unmount(full)
    unmount(read_only)
else:
    step("No mount namespace of its own here: the full disk and the read-only folder are not tried")

# Printed to a file through the print dialog.
printed = os.path.join(documents, "printed.pdf")
chart.activate()
keys("ctrl+p")
find(app, pyatspi.ROLE_DIALOG, "Print Reading")
output = find(app, pyatspi.ROLE_TEXT, starts="Output file")
keys("alt+f")
wait_until(lambda: focused(output), what="Alt+F to the print dialog's output file")
# The name offered is the save's, minute included.
check(os.path.basename(text_of(output)) == offered, "the print dialog offers %r: %r" % (offered, text_of(output)))
fill(output, printed)
since = notices.mark()
keys("Return")
notices.wait(app, "The reading is saved to printed.pdf", since)
check(os.path.isfile(printed), "the print dialog printed to the file")
check_page(printed, squares, counts, "the printed page")

# Copied.
chart.activate()
since = notices.mark()
keys("ctrl+c")
notices.wait(app, "The reading is copied", since)
step("Ctrl+C copies, and says so")

check(leave(app, p) == 0, "the program ends cleanly")
step("Kept as a PDF, a picture, a print and a copy")
