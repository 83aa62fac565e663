#!/usr/bin/env bash
# Runs one end-to-end scenario against the real kestrune executable on Qt's
# Wayland platform, under weston's headless back end, with a private
# accessibility bus.
#   run-under-wayland.sh <kestrune> <scenario.py>
set -euo pipefail
kestrune="$1"; scenario="$2"
# shellcheck source=e2e-work.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-work.sh"

mkdir -m 0700 "$work/run"
XDG_RUNTIME_DIR="$work/run" weston --backend=headless-backend.so --socket=kestrune-e2e --idle-time=0 \
    >"$work/weston.log" 2>&1 &
for _ in $(seq 100); do [ -S "$work/run/kestrune-e2e" ] && break; sleep 0.1; done
[ -S "$work/run/kestrune-e2e" ] || { cat "$work/weston.log"; echo "FAIL: weston did not start"; exit 1; }

# Under the sanitizers, the leaks of Qt's Wayland plugin are told apart from
# the program's own by their full stacks (the plugin has no frame pointers).
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
    e2e_suppress_leaks system-leaks.supp wayland-leaks.supp
    # Full stacks on every allocation make the program several times slower.
    export KESTRUNE_E2E_TIMEOUT=90
fi

# The program gets a runtime folder of its own; the compositor's socket is named by its path.
export WAYLAND_DISPLAY="$work/run/kestrune-e2e" KESTRUNE_E2E_PLATFORM=wayland KESTRUNE_E2E_WORK="$work"
unset DISPLAY
# The session's own runtime folder: without one (and without DISPLAY) the
# accessibility bus would go to a fixed path in HOME that another run of the
# same user takes over.
mkdir -m 0700 "$work/session"
export XDG_RUNTIME_DIR="$work/session"
# Not exec'd: the cleanup above must run when the scenario ends.
timeout -k 10 "$KESTRUNE_E2E_LIMIT" dbus-run-session -- /usr/bin/python3 "$scenario" "$kestrune"
