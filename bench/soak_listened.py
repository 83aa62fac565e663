"""Many readings in a row (soak_readings) with an accessibility client that
listens to every event the program sends, as a screen reader does. soak_readings
prints the program's memory every 100 readings; beside each line this prints
what the listener holds then: its own resident memory, the events it was
sent and the objects it was told have died. After the first readings neither
the program's anonymous memory nor the listener's should grow with the
number of readings. Run under tests/e2e/run-under-x.sh <soak_readings>
(run-bench.sh does); SOAK_READINGS sets how many (500 by default)."""
import os
import re
import subprocess
import sys
import tempfile

import pyatspi
from gi.repository import GLib

SOAK = os.path.abspath(sys.argv[1])
READINGS = os.environ.get("SOAK_READINGS", "500")
home = tempfile.mkdtemp(dir=os.environ.get("KESTRUNE_E2E_WORK"))
runtime = os.path.join(home, "run")
os.mkdir(runtime, 0o700)
env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_RUNTIME_DIR=runtime,
           QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

counts = {"events": 0, "died": 0}


def heard(event):
    counts["events"] += 1
    if event.type.startswith("object:state-changed:defunct") and event.detail1:
        counts["died"] += 1


def own_rss_kib():
    with open("/proc/self/status") as f:
        return int(re.search(r"VmRSS:\s+(\d+)", f.read()).group(1))


pyatspi.Registry.registerEventListener(heard, "object", "window", "focus")
soak = subprocess.Popen([SOAK, READINGS], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
rows = []


def line_came(source, condition):
    line = source.readline()
    if not line:
        pyatspi.Registry.stop()
        return False
    m = re.match(r"\s*(\d+) readings: .*anonymous\s+(\d+) kB", line)
    if m:
        rows.append((int(m.group(1)), int(m.group(2)), own_rss_kib(), counts["events"], counts["died"]))
        print("%s   listener: rss %6d kB  events %7d  died %6d" % (line.rstrip(), rows[-1][2], rows[-1][3], rows[-1][4]),
              flush=True)
    return True


GLib.io_add_watch(soak.stdout, GLib.IO_IN | GLib.IO_HUP, line_came)
pyatspi.Registry.start()
soak.wait()
later = [r for r in rows if r[0] >= 100]
if len(later) >= 2:
    first, last = later[0], later[-1]
    span = last[0] - first[0]
    print("from reading %d to %d: the program's anonymous memory %+.2f kB a reading, the listener's memory %+.2f kB "
          "a reading, %.0f events and %.0f deaths a reading"
          % (first[0], last[0], (last[1] - first[1]) / span, (last[2] - first[2]) / span,
             (last[3] - first[3]) / span, (last[4] - first[4]) / span))
