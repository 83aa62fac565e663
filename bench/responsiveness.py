"""How the real program answers while the preparation waits, measured from
outside on a private X server with a window manager and accessibility bus:
- the median time one accessibility request takes while the program is idle
  and while it waits;
- the processor time used over 9 s of waiting;
- the time from a real mouse click on the reading button to the chart window
  being mapped by the window manager.

Run it through bench/run-bench.sh, which builds the program and provides the
display; or by hand: tests/e2e/run-under-x.sh <kestrune> bench/responsiveness.py"""
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "tests", "e2e")]
import pyatspi
from kestrune_e2e import (CAPTION, Session, app_of, find, press, wait_showing)  # noqa: E402,F403
from benchtools import ClientList, cpu_seconds  # noqa: E402

READINGS = int(os.environ.get("BENCH_READINGS", "3"))


def request_ms(node, count):
    """Median round trip of a request that no cache answers (the extents)."""
    times = []
    for _ in range(count):
        start = time.perf_counter()
        node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)

s = Session("bench")
p = s.start()
app = app_of(p)
button = find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
frame = find(app, pyatspi.ROLE_FRAME, CAPTION)
first = find(app, pyatspi.ROLE_LABEL, "Think about the Problem that is worrying you.", visible=False)
time.sleep(1.0)
idle = request_ms(frame, 200)

clicks, during, cpu = [], [], []
for reading in range(READINGS):
    x, y, w, h = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2)], check=True)
    time.sleep(0.3)
    clients = ClientList()
    clicked = time.monotonic()
    subprocess.run(["xdotool", "click", "1"], check=True)
    wait_showing(first)
    time.sleep(0.5)
    before, start = cpu_seconds(p.pid), time.monotonic()
    time.sleep(9.0 - (start - clicked))
    cpu.append(cpu_seconds(p.pid) - before)
    # Requests in the last half second of the waits.
    during.append(request_ms(frame, 20))
    clients.wait_new()
    clicks.append(time.monotonic() - clicked)
    clients.close()
    press(find(app, pyatspi.ROLE_PUSH_BUTTON, "Back"))
    button = find(app, pyatspi.ROLE_PUSH_BUTTON, "Get My Kumalak Reading")
    frame = find(app, pyatspi.ROLE_FRAME, CAPTION)
    # A window shown again is learnt afresh by accessibility clients.
    first = find(app, pyatspi.ROLE_LABEL, "Think about the Problem that is worrying you.", visible=False)
    time.sleep(1.0)

print("accessibility request, median: idle %.2f ms, while waiting %.2f ms" % (idle, statistics.median(during)))
print("processor time over the waits: %s s (in %.1f s each)" % (", ".join("%.3f" % c for c in cpu), 9.0 - 0.5))
print("click to chart window mapped: %s s" % ", ".join("%.3f" % c for c in clicks))
p.kill()
p.wait()
