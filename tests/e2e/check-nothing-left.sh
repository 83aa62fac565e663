#!/usr/bin/env bash
# Run after every end-to-end scenario: none of the processes they started is
# still running and none of their work folders is left.
# Only this ctest run's are looked at: another run of the same build tree may
# be going on beside it.
#   check-nothing-left.sh <the scenarios' KESTRUNE_E2E_TMP>
set -uo pipefail
export KESTRUNE_E2E_TMP="$1"
unset KESTRUNE_E2E_BASE
# shellcheck source=e2e-base.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-base.sh"
base="$KESTRUNE_E2E_BASE"
status=0
left=()
for environ in /proc/[0-9]*/environ; do
    pid="${environ#/proc/}"; pid="${pid%/environ}"
    if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "KESTRUNE_E2E_BASE=$base"; then
        left+=("$pid: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)")
    fi
done
if [ ${#left[@]} -gt 0 ]; then
    echo "FAIL: processes the scenarios started are still running:"
    printf '  %s\n' "${left[@]}"
    status=1
fi
if [ -d "$base" ] && [ -n "$(find "$base" -mindepth 1 -maxdepth 1 -print -quit)" ]; then
    echo "FAIL: work folders left in $base:"
    find "$base" -mindepth 1 -maxdepth 1 -printf '  %f\n'
    status=1
fi
if [ "$status" -eq 0 ]; then
    rmdir "$base" 2>/dev/null
    echo "ok - nothing of the scenarios is left"
fi
exit "$status"
