#!/usr/bin/env bash
# Runs one end-to-end scenario against the real kestrune executable, on a
# private X server with a window manager and a private accessibility bus.
#   run-under-x.sh <kestrune> <scenario.py>
set -euo pipefail
kestrune="$1"; scenario="$2"
# shellcheck source=e2e-work.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-work.sh"

e2e_start_x "${KESTRUNE_E2E_SCREEN:-1280x1024x24}"

# The window manager is ready once it has named itself on the root window.
export KESTRUNE_E2E_WORK="$work"
dbus-run-session -- bash -c '
    openbox >"$KESTRUNE_E2E_WORK/openbox.log" 2>&1 &
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        cat "$KESTRUNE_E2E_WORK/openbox.log" "$KESTRUNE_E2E_WORK/xvfb.log"
        echo "FAIL: the window manager did not start"
        exit 1
    fi
    exec /usr/bin/python3 "$0" "$1"
' "$scenario" "$kestrune"
