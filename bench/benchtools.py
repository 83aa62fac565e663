"""What the benchmarks share: the window manager's list of managed windows, and
a process's peak memory and processor time."""
import os
import subprocess


class ClientList:
    """Follows the window manager's list of managed windows."""

    def __init__(self):
        self.spy = subprocess.Popen(["xprop", "-root", "-spy", "_NET_CLIENT_LIST"],
                                    stdout=subprocess.PIPE, text=True, bufsize=1)
        self.ids = self._next()

    def _next(self):
        line = self.spy.stdout.readline()
        return set(part.strip() for part in line.split("#")[-1].split(",") if "0x" in part)

    def wait_new(self):
        while True:
            ids = self._next()
            new = ids - self.ids
            self.ids = ids
            if new:
                return new.pop()

    def close(self):
        self.spy.kill()


def peak_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def cpu_seconds(pid):
    """Time on the processor of every thread, from the scheduler's exact accounting."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total / 1e9
