#!/usr/bin/env bash
# The main window comes however the window manager starts beside it: on a
# fresh X server, openbox and the program started at the same moment (a
# session's autostart, `openbox & kestrune` in an .xinitrc), and openbox
# restarting just as the program shows its window. Each start must bring the
# window on screen; TERM then ends the program with 0, so that the next start
# finds no lock held.
#   check-window-manager-start.sh <kestrune> [starts together] [restarts]
set -euo pipefail
kestrune="$1"; together="${2:-20}"; restarting="${3:-5}"
# shellcheck source=e2e-work.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-work.sh"

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
shown() { xdotool search --onlyvisible --name '^Kestrune' 2>/dev/null | grep -q .; }

failures=0
one_start() {
    local how="$1" run="$2" wm program code
    e2e_start_x 1280x1024x24
    if [ "$how" = restarting ]; then
        openbox >>"$work/openbox.log" 2>&1 &
        wm=$!
        for _ in $(seq 600); do wm_ready && break; sleep 0.1; done
        "$kestrune" >>"$work/program.log" 2>&1 &
        program=$!
        openbox --restart
    else
        openbox >>"$work/openbox.log" 2>&1 &
        wm=$!
        "$kestrune" >>"$work/program.log" 2>&1 &
        program=$!
    fi
    # Waits for the window, for as long as a loaded machine may take.
    local waited=0
    until shown; do
        if ! kill -0 "$program" 2>/dev/null || [ "$waited" -ge 900 ]; then
            break
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    if shown; then
        echo "ok - $how, start $run: the window came after $((waited / 10)).$((waited % 10)) s"
    else
        echo "not ok - $how, start $run: no window on screen after $((waited / 10)) s"
        xwininfo -root -tree | grep -i kestrune || true
        failures=$((failures + 1))
    fi
    kill -TERM "$program" 2>/dev/null || true
    code=0
    wait "$program" || code=$?
    if [ "$code" != 0 ]; then
        echo "not ok - $how, start $run: TERM ended the program with $code"
        tail -n 20 "$work/program.log"
        failures=$((failures + 1))
    fi
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    kill "$x_pid" 2>/dev/null || true
    wait "$x_pid" 2>/dev/null || true
}

for run in $(seq "$together"); do one_start together "$run"; done
for run in $(seq "$restarting"); do one_start restarting "$run"; done
total=$((together + restarting))
echo "$((total - failures < 0 ? 0 : total - failures)) passed, $failures failed"
[ "$failures" = 0 ]
