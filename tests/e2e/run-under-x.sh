#!/usr/bin/env bash
# Runs one end-to-end scenario against the real kestrune executable, on a
# private X server with a window manager and a private accessibility bus.
#   run-under-x.sh <kestrune> <scenario.py>
set -euo pipefail
kestrune="$1"; scenario="$2"
work="$(mktemp -d)"
cleanup() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${KESTRUNE_E2E_SCREEN:-1280x1024x24}" -nolisten tcp >"$work/xvfb.log" 2>&1 &
x_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
exec 3>&-

export KESTRUNE_E2E_WORK="$work"
dbus-run-session -- bash -c '
    openbox >"$KESTRUNE_E2E_WORK/openbox.log" 2>&1 &
    sleep 0.5
    exec /usr/bin/python3 "$0" "$1"
' "$scenario" "$kestrune"
