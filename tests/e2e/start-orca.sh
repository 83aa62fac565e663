#!/usr/bin/env bash
# Starts Orca in the session of run-with-orca.sh, with settings of its own,
# and returns once it has said it is on.
set -euo pipefail
GSETTINGS_BACKEND=memory orca -u "$KESTRUNE_E2E_WORK/orca" --debug-file="$KESTRUNE_E2E_WORK/orca-debug.log" \
    >"$KESTRUNE_E2E_WORK/orca.log" 2>&1 &
for _ in $(seq 1200); do
    grep -q "Screen reader on" "$KESTRUNE_E2E_SPEECH" 2>/dev/null && exit 0
    sleep 0.1
done
tail -n 40 "$KESTRUNE_E2E_WORK/orca.log"; tail -n 60 "$KESTRUNE_E2E_WORK/orca-debug.log"; cat "$KESTRUNE_E2E_SPEECH"
echo "FAIL: the screen reader did not start"
exit 1
