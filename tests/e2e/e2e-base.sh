# shellcheck shell=bash
# Sourced by the scripts of the end-to-end runs: sets KESTRUNE_E2E_BASE, the
# folder under KESTRUNE_E2E_TMP for the runs of one ctest process, so that
# two ctest runs of one build tree keep apart and each checks that nothing of
# its own is left. Once set (exported), it stays, through namespaces too.
e2e_ctest_pid() {
    local pid=$$ comm stat
    while [ "$pid" -gt 1 ]; do
        comm="$(cat "/proc/$pid/comm" 2>/dev/null)" || break
        [ "$comm" = ctest ] && { echo "$pid"; return; }
        stat="$(cat "/proc/$pid/stat" 2>/dev/null)" || break
        # After the name in brackets: the state, then the parent's pid.
        read -r _ pid _ <<<"${stat##*) }"
    done
    echo by-hand
}
if [ -z "${KESTRUNE_E2E_BASE:-}" ]; then
    KESTRUNE_E2E_BASE="${KESTRUNE_E2E_TMP:-${TMPDIR:-/tmp}}/ctest-$(e2e_ctest_pid)"
    export KESTRUNE_E2E_BASE
fi
