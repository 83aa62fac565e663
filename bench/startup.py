"""Times the real program against a minimal Qt Widgets program built with the
same flags, in one run: median time from launch to the first window managed by
the window manager, peak memory (VmHWM) of each, and their ratios; then the
processor time Kestrune uses during one reading's ten-second preparation.

Run it through bench/run-bench.sh, which builds both and provides the display."""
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
home = tempfile.mkdtemp()
os.makedirs(os.path.join(home, "run"), mode=0o700)
ENV = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=os.path.join(home, "run"),
           XDG_CONFIG_HOME=os.path.join(home, ".config"), QT_QPA_PLATFORM="xcb")
ENV.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
# Qt's own painting log marks the first frame put on screen, the same way for
# both programs: "Flushing top level ..." with the monotonic clock's time.
ENV.update(QT_LOGGING_RULES="qt.widgets.painting=true", QT_MESSAGE_PATTERN="%{time boot} %{message}")


def launch(program, log=None):
    clients = ClientList()
    start = time.monotonic()
    process = subprocess.Popen([program], env=ENV, stdout=subprocess.DEVNULL,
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


def measure(program):
    mapped_times, frame_times, peaks = [], [], []
    for _ in range(RUNS + 1):
        log_path = os.path.join(home, "paint.log")
        with open(log_path, "w") as log:
            process, _, mapped, start = launch(program, log)
            time.sleep(1.0)
        peaks.append(peak_kib(process.pid))
        mapped_times.append(mapped)
        frame_times.append(first_frame(log_path, start))
        process.kill()
        process.wait()
    # The first run warms the caches (and writes Kestrune's first setting).
    return (statistics.median(mapped_times[1:]), statistics.median(frame_times[1:]),
            statistics.median(peaks[1:]))

minimal = measure(MINIMAL)
kestrune = measure(KESTRUNE)
print("start-up, median of %d runs     window mapped   first frame   peak memory" % RUNS)
for name, (mapped, frame, peak) in (("minimal Qt Widgets", minimal), ("kestrune", kestrune)):
    print("  %-28s %8.1f ms   %8.1f ms   %7.1f MiB" % (name, mapped * 1000, frame * 1000, peak / 1024))
print("  %-28s %9.2fx   %9.2fx   %9.2fx" % ("ratio", kestrune[0] / minimal[0], kestrune[1] / minimal[1],
                                          kestrune[2] / minimal[2]))

# One reading: the button has the focus; Space presses it.
ENV.pop("QT_LOGGING_RULES")
process, window, _, _ = launch(KESTRUNE)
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
