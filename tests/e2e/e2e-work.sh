# Sourced by the scripts that run a scenario: makes the run's work folder
# under KESTRUNE_E2E_TMP (a folder of the build's own, so that the suite can
# tell that nothing of its runs is left) and ends, when the script exits in
# any way, every process the script started and theirs, then removes the
# folder.
e2e_base="${KESTRUNE_E2E_TMP:-${TMPDIR:-/tmp}}"
mkdir -p "$e2e_base"
work="$(mktemp -d "$e2e_base/run.XXXXXXXX")"
export KESTRUNE_E2E_WORK="$work"
kill_tree() {
    local child
    for child in $(pgrep -P "$1" || true); do
        kill_tree "$child"
    done
    kill "$1" 2>/dev/null || true
}
e2e_cleanup() {
    local child
    for child in $(pgrep -P $$ || true); do
        kill_tree "$child"
    done
    # Whatever left its parent (a daemon, a program a failed scenario left
    # running) but was started from here.
    local environ
    for environ in /proc/[0-9]*/environ; do
        if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "KESTRUNE_E2E_WORK=$work"; then
            child="${environ#/proc/}"
            kill "${child%/environ}" 2>/dev/null || true
        fi
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap e2e_cleanup EXIT
