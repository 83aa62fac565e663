"""A reading printed through the real print dialog, by keys alone, to a print
server of the run's own (cupsd with its configuration, spool, logs and socket
in the run's work folder): what the server was given, a queue that refuses
jobs, a server that goes away or stops answering while the dialog is open,
printed to a file (the name offered, a full disk, a read-only folder), and
names that are no regular file (a pipe, a dangling link) refused by the
dialog before anything opens them."""
import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
import unicodedata

WORK_FOLDER = os.environ.get("KESTRUNE_E2E_WORK", "")
# The mounts (the full disk, the read-only folder, the printer driver's own
# configuration) are made in a mount namespace of this scenario's, gone when
# it ends, never seen by the rest of the machine.
if "KESTRUNE_E2E_OWN_MOUNTS" not in os.environ:
    slave = 'mount --make-rslave "$(findmnt -n -o TARGET -T "$0")" && exec "$@"'
    for wrapper in (["unshare", "--mount"],  # as root
                    # as root in a chroot, whose root is no mount point
                    ["unshare", "--mount", "--propagation", "unchanged", "sh", "-c", slave, WORK_FOLDER]):
        if subprocess.run(wrapper + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            os.environ["KESTRUNE_E2E_OWN_MOUNTS"] = "1"
            os.execvp(wrapper[0], wrapper + [sys.executable] + sys.argv)
    os.environ["KESTRUNE_E2E_OWN_MOUNTS"] = "0"
OWN_MOUNTS = os.environ["KESTRUNE_E2E_OWN_MOUNTS"] == "1"

import pyatspi  # noqa: E402

from kestrune_e2e import (MS_BIND, MS_RDONLY, PARTS, TIMEOUT, Chart, Notices, Session, app_of,  # noqa: E402
                          check, fail, find, find_all, flat, focused, keys, leave, mount, output_of, set_text,
                          showing, step, text_of, unmount, wait_until)

SBIN_PATH = os.environ.get("PATH", "/usr/bin:/bin") + ":/usr/sbin:/sbin"
QUEUE = "Kumalak"
# Each row of a reading is read from its highest square to its lowest, as its
# code is.
ROWS = ((3, 2, 1), (6, 5, 4), (9, 8, 7))
LIGATURES = "".join(chr(c) for c in range(0xFB00, 0xFB07))


class PrintServer:
    """cupsd with everything of its own under `folder`: configuration, spool,
    cache, state, logs and the one socket it listens on."""

    def __init__(self, folder):
        self.folder = folder
        self.root = os.path.join(folder, "etc")
        self.spool = os.path.join(folder, "spool")
        self.logs = os.path.join(folder, "log")
        self.socket = os.path.join(folder, "cups.sock")
        self.process = None
        for sub in ("etc", "spool", "spool/tmp", "cache", "state", "log"):
            os.makedirs(os.path.join(folder, sub), mode=0o755, exist_ok=True)
        with open(os.path.join(self.root, "cupsd.conf"), "w") as f:
            f.write("Listen %s\n" % self.socket
                    + "Browsing No\nWebInterface No\nLogLevel debug\nDefaultAuthType None\n"
                    # Every job's file stays in the spool, for the test to read.
                    + "PreserveJobFiles Yes\nPreserveJobHistory Yes\n"
                    + "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                    + "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
        with open(os.path.join(self.root, "cups-files.conf"), "w") as f:
            f.write("ServerRoot %s\n" % self.root
                    + "RequestRoot %s\n" % self.spool
                    + "TempDir %s\n" % os.path.join(self.spool, "tmp")
                    + "CacheDir %s\n" % os.path.join(folder, "cache")
                    + "StateDir %s\n" % os.path.join(folder, "state")
                    + "".join("%s %s\n" % (key, os.path.join(self.logs, name)) for key, name in
                              (("AccessLog", "access_log"), ("ErrorLog", "error_log"), ("PageLog", "page_log")))
                    + "Printcap %s\n" % os.path.join(folder, "printcap")
                    + "ServerKeychain %s\n" % os.path.join(folder, "ssl")
                    + "FileDevice Yes\nSystemGroup root\n")

    def env(self):
        # The server and its administration commands are in sbin, which a
        # user's PATH may not have.
        return dict(os.environ, CUPS_SERVER=self.socket, PATH=SBIN_PATH)

    def run(self, *args):
        done = subprocess.run(args, env=self.env(), capture_output=True, text=True)
        if done.returncode != 0:
            fail("%s: %s%s" % (" ".join(args), done.stdout, done.stderr))
        return done.stdout

    def answers(self):
        return subprocess.run(["lpstat", "-r"], env=self.env(), capture_output=True,
                              text=True).stdout.strip() == "scheduler is running"

    def start(self):
        with open(os.path.join(self.logs, "cupsd.out"), "ab") as log:
            self.process = subprocess.Popen(
                ["cupsd", "-f", "-c", os.path.join(self.root, "cupsd.conf"),
                 "-s", os.path.join(self.root, "cups-files.conf")],
                stdout=log, stderr=log, env=self.env())
        deadline = time.time() + TIMEOUT
        while not self.answers():
            if self.process.poll() is not None or time.time() > deadline:
                self.stop()
                return False
            time.sleep(0.1)
        return True

    def stop(self):
        if self.process is None:
            return
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGCONT)
            self.process.terminate()
            try:
                self.process.wait(TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None

    def log_tail(self):
        try:
            with open(os.path.join(self.logs, "error_log"), errors="replace") as f:
                return f.read()[-3000:]
        except OSError:
            return ""

    def job_files(self):
        return sorted(n for n in os.listdir(self.spool) if re.fullmatch(r"d\d+-\d+", n))

    def job_states(self):
        """Each job the server has had, by number: 'completed', 'not completed'."""
        states = {}
        for which in ("completed", "not-completed"):
            for line in self.run("lpstat", "-W", which, "-o", QUEUE).splitlines():
                m = re.match(r"^%s-(\d+)\s" % QUEUE, line)
                if m:
                    states[int(m.group(1))] = which
        return states


def alerts(app):
    """The message boxes on screen: each with the texts of its labels."""
    found = []
    for box in find_all(app, pyatspi.ROLE_ALERT):
        labels = [n.name or text_of(n) for n in find_all(box, pyatspi.ROLE_LABEL)]
        found.append((box, [t for t in labels if t]))
    return found


def wait_alert(app, timeout=TIMEOUT):
    """The first message box that comes, as (box, its texts), or None."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        shown = alerts(app)
        if shown:
            return shown[0]
        time.sleep(0.2)
    return None


def failure_box(app, starts, reason, what):
    """The program's failure message: an error box whose text begins with
    `starts` and goes on to say why (`reason`, a pattern)."""
    shown = wait_alert(app)
    check(shown is not None, "%s: a message box comes up" % what)
    if shown is None:
        return None
    box, texts = shown
    text = next((t for t in texts if t.startswith(starts)), None)
    check(text is not None, "%s: the message begins %r: %r" % (what, starts, texts))
    text = text or ""
    rest = text[len(starts):].strip()
    check(re.search(reason, rest, re.I), "%s: the message says why (%s): %r" % (what, reason, text))
    keys("Return")
    wait_until(lambda: not showing(box), what="the message box to close")
    return text


def answering(node):
    """Whether the program answers a question on the accessibility bus (one
    that its own process must answer, not the bus's cache)."""
    try:
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return extents.width > 0
    except Exception:
        return False


def print_dialog():
    """Ctrl+P on the chart: the print dialog, once it is up with the focus in it."""
    chart.activate()
    keys("ctrl+p")
    dialog = find(app, pyatspi.ROLE_DIALOG, "Print Reading")
    wait_until(lambda: dialog.getState().contains(pyatspi.STATE_ACTIVE), what="the print dialog active")
    return dialog


def on_queue(dialog):
    """The queue chosen in the dialog: the dialog may come back with the
    printer chosen last (a file), and the user then picks the queue, the
    first of the printers' names."""
    box = find(dialog, pyatspi.ROLE_COMBO_BOX)
    if box.name != QUEUE:
        keys("alt+n")
        wait_until(lambda: focused(box), what="Alt+N to the printer's name")
        keys("Home")
        wait_until(lambda: box.name == QUEUE, what="%s chosen in the dialog: %r" % (QUEUE, box.name))
    return dialog


def to_file(dialog):
    """Chooses printing to a file in the dialog, by keys (the last of the
    printers' names); the output file box, with the name it offers."""
    output = find(dialog, pyatspi.ROLE_TEXT, starts="Output file", visible=False)
    keys("alt+n")
    wait_until(lambda: any(focused(n) for n in find_all(dialog, pyatspi.ROLE_COMBO_BOX)),
               what="Alt+N to the printer's name")
    keys("End")
    wait_until(lambda: output.getState().contains(pyatspi.STATE_ENABLED), what="the output file box enabled")
    return output, text_of(output)


def name_file(output, path):
    """Alt+F to the output file, and the name put in it as dictation does."""
    keys("alt+f")
    wait_until(lambda: focused(output), what="Alt+F to the print dialog's output file")
    set_text(output, path)
    wait_until(lambda: text_of(output) == path, what="%r in the box" % path)


def dialog_gone(dialog):
    wait_until(lambda: not showing(dialog), what="the print dialog to close")


def new_job(before):
    """The job file the server kept for the one new job, once the job is done."""
    def came():
        return len(set(server.job_files()) - set(before)) == 1
    wait_until(came, what="the print server to have the job")
    name = sorted(set(server.job_files()) - set(before))[0]
    number = int(re.match(r"d(\d+)-", name).group(1))
    wait_until(lambda: server.job_states().get(number) == "completed", timeout=TIMEOUT * 2,
               what="job %d to be printed\n%s" % (number, server.log_tail()))
    return os.path.join(server.spool, name)


def check_printed_page(path, what):
    kind = output_of("file", "-b", path)
    check(kind.startswith("PDF document"), "%s: a PDF (%s)" % (what, kind.strip()))
    raw = output_of("pdftotext", path, "-")
    text = flat(raw)
    missing = [square for square in squares if flat(square) not in text]
    check(not missing, "%s: the nine squares are in the text" % what + ("" if not missing else ": %r\n%s" % (missing, text)))
    at = {k: text.index(flat(squares[k - 1])) for k in range(1, 10)}
    order = sorted(range(1, 10), key=at.get)
    check(order == [k for row in ROWS for k in row],
          "%s: each row from its highest square to its lowest: %r" % (what, order))
    ligatures = sorted(set(c for c in raw if c in LIGATURES))
    check(not ligatures, "%s: no ligature characters in the text: %r" % (what, ligatures))
    # Every word that has ff, fi or fl once ligatures are taken apart ("first",
    # "fire") is in the text as plain letters.
    words = sorted(set(re.findall(r"\w*f[fil]\w*", unicodedata.normalize("NFKC", raw))))
    check(words, "%s: the page has words with ff, fi or fl: %r" % (what, words))
    joined = [w for w in words if w not in raw]
    check(not joined, "%s: those words are plain letters" % what + (": not %r" % joined if joined else ""))
    captions = ["%d. %s" % (k, PARTS[k - 1]) for k in range(1, 10)]
    uncaptioned = [c for c in captions if raw.count(c) < 2]
    check(not uncaptioned, "%s: the grid's captions are text beside the list's: %r" % (what, uncaptioned))
    images = []
    for line in output_of("pdfimages", "-list", path).splitlines()[2:]:
        fields = line.split()
        if len(fields) > 4 and int(fields[3]) * int(fields[4]) > 64 * 64:
            images.append(line)
    check(not images, "%s: the grid is drawn, no picture of it: %r" % (what, images))
    step("%s: the whole reading as text, the grid as vectors" % what)


def fill_disk(folder):
    filler = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT, 0o644)
    try:
        while os.write(filler, b"\0" * 4096):
            pass
    except OSError:
        pass
    os.close(filler)


def printed_to_printer():
    before = server.job_files()
    since = notices.mark()
    dialog = print_dialog()
    box = find(dialog, pyatspi.ROLE_COMBO_BOX)
    wait_until(lambda: QUEUE in (box.name or ""), what="the dialog to offer %s: %r" % (QUEUE, box.name))
    keys("Return")
    dialog_gone(dialog)
    job = new_job(before)
    notices.wait(app, "The reading is sent to the printer", since)
    check_printed_page(job, "the page the server was given")
    out = [n for n in os.listdir(printed_folder) if n.endswith(".pdf")
           and os.path.getsize(os.path.join(printed_folder, n))]
    check(out, "the queue printed it: %r" % out)


def refused(what, prepare, undo, reason, while_open):
    """A print that the server does not take: the message says so and why.
    `prepare` makes it so before the dialog opens, or while it is open."""
    def case():
        before = server.job_files()
        since = notices.mark()
        if not while_open:
            prepare()
        dialog = on_queue(print_dialog())
        if while_open:
            prepare()
        keys("Return")
        dialog_gone(dialog)
        failure_box(app, "The reading could not be printed to %s." % QUEUE, reason, what)
        notices.none(since, "The reading is sent")
        wait_until(lambda: answering(chart.frame), what="%s: the chart answers afterwards" % what)
        undo()
        check(server.job_files() == before, "%s: no job was made" % what)
        step("%s: the user is told, and why" % what)
    return case


def reject():
    server.run("cupsreject", "-r", "closed for the test", QUEUE)


def accept():
    server.run("cupsaccept", QUEUE)


def stop_server():
    server.stop()


def restart_server():
    started = server.start()
    check(started, "the print server starts again" + ("" if started else "\n" + server.log_tail()))


def stalled(before_dialog):
    """The server stops answering (SIGSTOP) as the user prints, in the open
    dialog or before it opens: how long the program takes to answer again is
    measured, not judged."""
    def case():
        since = notices.mark()
        if before_dialog:
            chart.activate()
            server.process.send_signal(signal.SIGSTOP)
            what = "Ctrl+P"
        else:
            dialog = on_queue(print_dialog())
            server.process.send_signal(signal.SIGSTOP)
            what = "Return in the print dialog"
        # The server goes on by itself after a while, whatever the program
        # does meanwhile.
        stands = 15
        going_on = threading.Timer(stands, server.process.send_signal, (signal.SIGCONT,))
        try:
            keys("ctrl+p" if before_dialog else "Return")
            pressed = time.time()
            going_on.start()
            wait_until(lambda: answering(chart.frame), timeout=stands + TIMEOUT, every=0.1,
                       what="the chart to answer again")
            answered = time.time() - pressed
        finally:
            going_on.cancel()
            server.process.send_signal(signal.SIGCONT)
        print("# MEASURED: %s with the print server standing still for %d s: the program answered %.2f s "
              "after the key" % (what, stands, answered), flush=True)
        if before_dialog:
            dialog = find(app, pyatspi.ROLE_DIALOG, "Print Reading")
            keys("Escape")
            dialog_gone(dialog)
        else:
            # Whatever the outcome, it comes once the server goes on.
            def outcome():
                return alerts(app) or [n for n in notices.all()[since:] if n == "The reading is sent to the printer"]
            wait_until(outcome, what="a message or a notice once the server goes on")
            print("# then: %r" % (notices.all()[since:] + [t for _, texts in alerts(app) for t in texts]), flush=True)
            for box, texts in alerts(app):
                keys("Return")
                wait_until(lambda: not showing(box), what="the message box to close")
            if showing(dialog):
                keys("Escape")
                dialog_gone(dialog)
        step("A print server that stops answering at %s: the program answers again" % what)
    return case


def printed_to_file():
    # The name offered.
    since = notices.mark()
    dialog = print_dialog()
    output, offered = to_file(dialog)
    check(re.fullmatch(r"Kumalak reading \d{4}-\d\d-\d\d \d\d\.\d\d\.pdf", os.path.basename(offered)),
          "the file name offered has the minute: %r" % offered)
    name = os.path.basename(offered)
    target = os.path.join(documents, name)
    name_file(output, target)
    keys("Return")
    dialog_gone(dialog)
    notices.wait(app, "The reading is saved to " + name, since)
    check(os.listdir(documents) == [name], "printed to %s, and nothing else: %r" % (name, os.listdir(documents)))
    check_printed_page(target, "the page printed to a file")
    step("Printed to a file: the name offered, the notice")
    if not OWN_MOUNTS:
        step("No mount namespace of its own here: the full disk and the read-only folder are not tried")
        return
    # A full disk where the file is there already, a read-only folder.
    full = os.path.join(documents, "full")
    read_only = os.path.join(documents, "read-only")
    os.makedirs(full)
    os.makedirs(read_only)
    mount("kestrune-full", full, "tmpfs", 0, "size=128k,mode=0777")
    existing = os.path.join(full, name)
    kept = b"a reading printed before\n" * 40
    with open(existing, "wb") as f:
        f.write(kept)
    fill_disk(full)
    mount("kestrune-ro", read_only, "tmpfs", MS_RDONLY, "size=64k,mode=0777")
    try:
        # The dialog's own message first: on the full disk its question
        # before the file there is replaced (Yes), then the program's failure;
        # a folder that cannot be written is refused by the dialog itself,
        # before anything is written, and the user chooses again.
        for folder, dialog_says, answer, reason in ((full, "already exists", "y", "No space left on device"),
                                                    (read_only, "is not writable", "Return", None)):
            before = sorted(os.listdir(folder))
            dialog = print_dialog()
            name_file(to_file(dialog)[0], os.path.join(folder, name))
            keys("Return")
            shown = wait_alert(app)
            check(shown is not None and any(dialog_says in t for t in shown[1]),
                  "the dialog says %r: %r" % (dialog_says, shown and shown[1]))
            keys(answer)
            wait_until(lambda: not showing(shown[0]), what="the dialog's message to close")
            if reason:
                failure_box(app, "The reading could not be printed to %s." % name, reason,
                            "printed to a file on a %s" % os.path.basename(folder))
            if showing(dialog):
                keys("Escape")
                dialog_gone(dialog)
            check(sorted(os.listdir(folder)) == before, "nothing is left in %s: %r" % (folder, os.listdir(folder)))
            if folder == full:
                with open(existing, "rb") as f:
                    check(f.read() == kept, "the file that was there is as it was")
            step("Printed to a file on a %s: %r, nothing left" % (os.path.basename(folder), reason or dialog_says))
    finally:
        unmount(full)
        unmount(read_only)


def holders(path):
    """The processes that have `path` open."""
    found = []
    for pid in (p for p in os.listdir("/proc") if p.isdigit()):
        try:
            if any(os.path.realpath("/proc/%s/fd/%s" % (pid, fd)) == os.path.realpath(path)
                   for fd in os.listdir("/proc/%s/fd" % pid)):
                found.append(int(pid))
        except OSError:
            continue
    return found


def no_regular_file():
    """Names that are no regular file are refused in the dialog before
    anything opens them; the program never waits on them."""
    private = os.path.join(work, "private")
    os.makedirs(private, mode=0o700)
    pipe = os.path.join(private, "pipe.pdf")
    os.mkfifo(pipe)
    link = os.path.join(private, "link.pdf")
    absent = os.path.join(private, "absent.pdf")
    os.symlink(absent, link)
    for path, says in ((link, "is a link to a file that does not exist."), (pipe, "is not a regular file.")):
        dialog = print_dialog()
        name_file(to_file(dialog)[0], path)
        keys("Return")
        since = notices.mark()
        shown = wait_alert(app)
        if shown is None:
            # A program held on the pipe would hold the scenario with it.
            alive = answering(chart.frame)
            PROGRAM.kill()
            fail("%s: no message came; the program %s; said %r; %s" % (
                path, "answers" if alive else "does not answer", notices.all()[since:],
                "the link's target was made" if os.path.lexists(absent) else "no file where the link points"))
        box, texts = shown
        check(any(says in t for t in texts), "%s: the dialog says %r: %r" % (os.path.basename(path), says, texts))
        keys("Escape")
        wait_until(lambda: not showing(box), what="the message to close")
        check(showing(dialog), "Escape goes back to the print dialog")
        keys("Escape")
        dialog_gone(dialog)
        wait_until(lambda: answering(chart.frame), what="the chart answers afterwards")
        check(not holders(path), "nothing holds %s open: %r" % (path, holders(path)))
        step("%s is refused before anything opens it" % os.path.basename(path))
    check(not os.path.lexists(absent), "nothing appeared where the link points")


def full_root():
    """Root of the machine, not of a user namespace: cupsd can run its
    filters as its own user."""
    try:
        with open("/proc/self/uid_map") as f:
            return os.geteuid() == 0 and f.read().split() == ["0", "0", "4294967295"]
    except OSError:
        return False


def end_everything():
    if PROGRAM is not None and PROGRAM.poll() is None:
        PROGRAM.kill()
        PROGRAM.wait()
    server.stop()


def make_queue():
    """The queue, made the server's default. With a mount namespace of its
    own, the scenario gives the PDF printer's driver a configuration of its
    own in place of the system's (which it reads from a fixed place): it
    prints into the work folder. Without one, a queue that writes what it is
    sent to a file in the work folder."""
    if OWN_MOUNTS and os.path.exists("/usr/lib/cups/backend/cups-pdf"):
        driver_conf = os.path.join(work, "driver-etc")
        os.makedirs(os.path.join(work, "driver-spool"))
        os.makedirs(driver_conf)
        with open(os.path.join(driver_conf, "cups-pdf.conf"), "w") as f:
            f.write("Out %s\nAnonDirName %s\nSpool %s\nLog %s\n"
                    % (printed_folder, printed_folder, os.path.join(work, "driver-spool"), server.logs))
        mount(driver_conf, "/etc/cups", None, MS_BIND)
        ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd"
        server.run("lpadmin", "-p", QUEUE, "-E", "-v", "cups-pdf:/", "-P", ppd)
        step("A PDF printer queue %s on the run's own print server" % QUEUE)
    else:
        # The server writes it as its own user, through the filters of a
        # PDF printer (a queue without them writes nothing).
        out = os.path.join(printed_folder, "out.pdf")
        open(out, "w").close()
        shutil.chown(out, "lp")
        server.run("lpadmin", "-p", QUEUE, "-E", "-v", "file://" + out,
                   "-P", "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd")
        step("A queue %s printing to a file in the work folder" % QUEUE)
    server.run("lpadmin", "-d", QUEUE)
    check(QUEUE in server.run("lpstat", "-d"), "%s is the print server's default" % QUEUE)


work = os.path.join(WORK_FOLDER, "printing")
os.makedirs(work)
# The printer's filters run as the server's own user (lp): the way to the
# spool is open to it, the folders' contents are not listed.
os.chmod(WORK_FOLDER, 0o711)
os.chmod(work, 0o711)
if shutil.which("cupsd", path=SBIN_PATH) is None:
    print("SKIP: no print server (cupsd) on this machine")
    sys.exit(77)
server = PrintServer(os.path.join(work, "cups"))
if not server.start():
    print(server.log_tail())
    if full_root():
        fail("the print server did not start")
    print("SKIP: a print server cannot run here, without the machine's root")
    sys.exit(77)

# What the queue printed.
printed_folder = os.path.join(work, "printed")
os.makedirs(printed_folder, mode=0o755)
PROGRAM = None
try:
    make_queue()
    SESSION = Session("printing")
    SESSION.extra_env["CUPS_SERVER"] = server.socket
    documents = os.path.join(SESSION.home, "Documents")
    os.makedirs(documents)
    notices = Notices()
    PROGRAM = SESSION.start()
    app = app_of(PROGRAM)
    chart = Chart(app)
    squares = chart.squares

    started = time.time()
    for case in (printed_to_printer,
                 refused("A queue that refuses jobs", reject, accept,
                         r"not accepting jobs|closed for the test", False),
                 printed_to_file,
                 refused("The print server gone while the dialog is open", stop_server, restart_server,
                         r"\w+", True),
                 stalled(False),
                 stalled(True),
                 no_regular_file):
        case()
    check(leave(app, PROGRAM) == 0, "the program ends cleanly")
    step("Printed, refused, to a file and to no file, in %.0f s" % (time.time() - started))
finally:
    end_everything()
