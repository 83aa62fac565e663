"""The time from a real mouse click on the reading button to the chart window
managed by the window manager, beside the same for a bare Qt window that a
precise ten-second timer shows at a click (minimal_widgets --timed), paired in
one run: one reading of each in turn. Run through bench/run-bench.sh, or by
hand with BENCH_MINIMAL set, under tests/e2e/run-under-x.sh (the accessibility
bus up) or tests/e2e/run-with-orca.sh (a screen reader listening)."""
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "tests", "e2e")]
import pyatspi  # noqa: E402
from kestrune_e2e import Session, app_of, find, press  # noqa: E402
from benchtools import ClientList  # noqa: E402

READINGS = int(os.environ.get("BENCH_READINGS", "5"))
MINIMAL = os.environ["BENCH_MINIMAL"]


def click_at(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    time.sleep(0.3)
    clients = ClientList()
    clicked = time.monotonic()
    subprocess.run(["xdotool", "click", "1"], check=True)
    clients.wait_new()
    took = time.monotonic() - clicked
    clients.close()
    return took


def window_centre(name):
    wid = ""
    deadline = time.time() + 30
    while not wid and time.time() < deadline:
        wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % name],
                             capture_output=True, text=True).stdout.split()
        wid = wid[0] if wid else ""
        time.sleep(0.1)
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid],
                              capture_output=True, text=True).stdout
    values = dict(line.split("=") for line in geometry.split())
    return int(values["X"]) + int(values["WIDTH"]) // 2, int(values["Y"]) + int(values["HEIGHT"]) // 2


s = Session("chart-timing")
p = s.start()
app = app_of(p)
bare = subprocess.Popen([MINIMAL, "--timed"], env=s.env())
theirs, ours = [], []
for reading in range(READINGS):
    x, y = window_centre("Minimal Qt Widgets")
    theirs.append(click_at(x, y))
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Minimal Chart$", "windowunmap"], check=False)
    button = find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
    bx, by, bw, bh = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    ours.append(click_at(bx + bw // 2, by + bh // 2))
    press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Back"))
    find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
    time.sleep(1.0)
print("click to chart managed, bare timed window: %s s, median %.4f s" %
      (", ".join("%.4f" % t for t in theirs), statistics.median(theirs)))
print("click to chart managed, Kestrune:          %s s, median %.4f s" %
      (", ".join("%.4f" % t for t in ours), statistics.median(ours)))
print("Kestrune behind the bare window by %.1f ms (medians)" %
      ((statistics.median(ours) - statistics.median(theirs)) * 1000))
bare.kill()
bare.wait()
p.kill()
p.wait()
