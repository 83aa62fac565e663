#!/usr/bin/env bash
# Runs one end-to-end scenario against the real kestrune executable, on a
# private X server with a window manager and a private accessibility bus.
#   run-under-x.sh <kestrune> <scenario.py>
set -euo pipefail
kestrune="$1"; scenario="$2"
# shellcheck source=e2e-work.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-work.sh"

e2e_start_x "${KESTRUNE_E2E_SCREEN:-1280x1024x24}"

KESTRUNE_E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export KESTRUNE_E2E_WORK="$work" KESTRUNE_E2E_DIR
# The inner shell expands its own variables.
# shellcheck disable=SC2016
timeout -k 10 "$KESTRUNE_E2E_LIMIT" dbus-run-session -- bash -c '
    "$KESTRUNE_E2E_DIR/start-wm.sh" || exit 1
    exec /usr/bin/python3 "$0" "$1"
' "$scenario" "$kestrune"
