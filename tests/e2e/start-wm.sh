#!/usr/bin/env bash
# Starts openbox on $DISPLAY and returns once it has named itself on the root
# window. An openbox that ends before that (it could not open the display a
# moment after the server came up) is started again, five times at most.
set -uo pipefail
log="$KESTRUNE_E2E_WORK/openbox.log"
ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
for _ in 1 2 3 4 5; do
    openbox >>"$log" 2>&1 &
    wm=$!
    for _ in $(seq 300); do
        ready && exit 0
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
    done
    kill "$wm" 2>/dev/null
    sleep 0.2
done
cat "$log" "$KESTRUNE_E2E_WORK/xvfb.log"
echo "FAIL: the window manager did not start"
exit 1
