"""The processor time one reading costs, with a screen reader listening:
Kestrune beside a plain Qt program holding the same controls, from the same
.ui files, made and shown the same way (plain_reading), one reading of each in
turn in the same run. Each reading is asked for by the reading button's
action over the accessibility bus and measured from just before it to two
seconds after its chart came up. Run under tests/e2e/run-with-orca.sh with BENCH_PLAIN set (run-bench.sh
does)."""
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "tests", "e2e")]
import pyatspi  # noqa: E402
from kestrune_e2e import Session, app_of, find, press  # noqa: E402
from benchtools import ClientList, cpu_seconds  # noqa: E402

READINGS = int(os.environ.get("BENCH_READINGS", "5"))
s = Session("reading-cpu")
programs = {"Kestrune": s.start(),
            "plain Qt": subprocess.Popen([os.environ["BENCH_PLAIN"]], env=s.env(),
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)}
apps = {name: app_of(p) for name, p in programs.items()}
spent = {name: [] for name in programs}
for reading in range(READINGS):
    for name, p in programs.items():
        app = apps[name]
        button = find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
        time.sleep(1.0)
        clients = ClientList()
        before = cpu_seconds(p.pid)
        press(button)
        clients.wait_new()
        clients.close()
        time.sleep(2.0)
        spent[name].append(cpu_seconds(p.pid) - before)
        print("reading %d of %s: %.3f s" % (reading + 1, name, spent[name][-1]), flush=True)
        press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Back"))
        find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
        time.sleep(1.0)
for name in programs:
    print("processor time of one reading, %-8s: %s s, median %.3f s" %
          (name, ", ".join("%.3f" % t for t in spent[name]), statistics.median(spent[name])))
print("Kestrune / plain Qt: %.2f" % (statistics.median(spent["Kestrune"]) / statistics.median(spent["plain Qt"])))
for p in programs.values():
    p.kill()
    p.wait()
