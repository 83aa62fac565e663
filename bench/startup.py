"""Times the real program against two minimal Qt Widgets programs built with the
same flags, in one run: a bare label, and a main window with a menu bar and a
label (the shape of Kestrune's first window). The starts are paired, one of
each in turn (A B C A B C ...), so that a drift of the machine's speed falls
on all of them alike. For each: the median time from launch to the window
mapped by the window manager, with no logging; the median time to the first
frame, from Qt's painting log in runs of their own (the log costs more the more
widgets a window has, so this figure leans against Kestrune); peak memory
(VmHWM); and the ratios to each baseline. Then the processor time Kestrune uses
during one reading's ten-second preparation.

Run it through bench/run-bench.sh, which builds the programs and provides the display."""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from benchtools import ClientList, cpu_seconds, peak_kib  # noqa: E402

KESTRUNE = os.path.abspath(sys.argv[1])
MINIMAL = os.path.abspath(os.environ["BENCH_MINIMAL"])
RUNS = int(os.environ.get("BENCH_RUNS", "9"))
PROGRAMS = (("bare QLabel", [MINIMAL]), ("QMainWindow, menu bar, QLabel", [MINIMAL, "--main-window"]),
            ("kestrune", [KESTRUNE]))
home = tempfile.mkdtemp()
os.makedirs(os.path.join(home, "run"), mode=0o700)
ENV = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=os.path.join(home, "run"),
           XDG_CONFIG_HOME=os.path.join(home, ".config"), QT_QPA_PLATFORM="xcb")
ENV.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
ENV.pop("QT_LOGGING_RULES", None)
# Qt's own painting log marks the first frame put on screen, the same way for
# every program: "Flushing top level ..." with the monotonic clock's time.
PAINT_LOG = dict(QT_LOGGING_RULES="qt.widgets.painting=true", QT_MESSAGE_PATTERN="%{time boot} %{message}")


def launch(command, log=None):
    clients = ClientList()
    env = dict(ENV, **PAINT_LOG) if log else ENV
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=log if log else subprocess.DEVNULL)
    window = clients.wait_new()
    mapped = time.monotonic() - start
    clients.close()
    return process, window, mapped, start


def first_frame(log_path, start):
    with open(log_path, errors="replace") as f:
        for line in f:
            if "Flushing top level" in line:
                return float(line.split()[0]) - start
    return float("nan")


def start_once(command, paint_log):
    """One start: the time to the window mapped (or to the first frame, with
    the painting log) and the peak memory."""
    log_path = os.path.join(home, "paint.log")
    with open(log_path, "w") as log:
        process, _, mapped, start = launch(command, log if paint_log else None)
        time.sleep(1.0)
    peak = peak_kib(process.pid)
    process.kill()
    process.wait()
    return (first_frame(log_path, start) if paint_log else mapped), peak


# Paired: each round starts every program once; the first round warms the
# caches (and writes Kestrune's first setting) and is not counted.
mapped = {name: [] for name, _ in PROGRAMS}
frames = {name: [] for name, _ in PROGRAMS}
peaks = {name: [] for name, _ in PROGRAMS}
for paint_log, times in ((False, mapped), (True, frames)):
    for round_ in range(RUNS + 1):
        for name, command in PROGRAMS:
            seconds, peak = start_once(command, paint_log)
            if round_ > 0:
                times[name].append(seconds)
                if not paint_log:
                    peaks[name].append(peak)
median = {name: (statistics.median(mapped[name]), statistics.median(frames[name]),
                 statistics.median(peaks[name])) for name, _ in PROGRAMS}
print("start-up, median of %d paired runs    window mapped   first frame   peak memory" % RUNS)
for name, _ in PROGRAMS:
    m, f, p = median[name]
    print("  %-34s %8.1f ms   %8.1f ms   %7.1f MiB" % (name, m * 1000, f * 1000, p / 1024))
k = median["kestrune"]
for name, _ in PROGRAMS[:2]:
    b = median[name]
    print("  %-34s %9.2fx   %9.2fx   %9.2fx" % ("kestrune / " + name, k[0] / b[0], k[1] / b[1], k[2] / b[2]))

# One reading: the button has the focus; Space presses it.
process, window, _, _ = launch([KESTRUNE])
time.sleep(1.0)
clients = ClientList()
subprocess.run(["xdotool", "windowactivate", "--sync", str(int(window, 16))], check=False)
time.sleep(0.3)
before = cpu_seconds(process.pid)
start = time.perf_counter()
subprocess.run(["xdotool", "key", "--window", str(int(window, 16)), "space"], check=True)
# The waits alone, from half a second after the press to half a second before the end.
time.sleep(0.5)
wait_start, wait_cpu = time.perf_counter(), cpu_seconds(process.pid)
time.sleep(9.0)
wait_seconds, wait_used = time.perf_counter() - wait_start, cpu_seconds(process.pid) - wait_cpu
clients.wait_new()
elapsed = time.perf_counter() - start
used = cpu_seconds(process.pid) - before
clients.close()
process.kill()
process.wait()
print("one reading: chart shown %.2f s after the key press" % elapsed)
print("  processor time while waiting: %.3f s in %.1f s (%.2f%% of one core)"
      % (wait_used, wait_seconds, 100 * wait_used / wait_seconds))
print("  processor time in all, with the chart window and the exit screen made: %.3f s" % used)
