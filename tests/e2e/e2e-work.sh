# shellcheck shell=bash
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

# e2e_start_x <screen>: a private X server, once it answers, with DISPLAY set.
# A server that does not answer (it lost the race for a display number to
# another one starting at the same time) is started afresh, three times at most.
e2e_start_x() {
    local attempt
    for attempt in 1 2 3; do
        rm -f "$work/display"
        exec 3>"$work/display"
        Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp >>"$work/xvfb.log" 2>&1 &
        x_pid=$!
        exec 3>&-
        for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
        if [ -s "$work/display" ]; then
            DISPLAY=":$(head -n1 "$work/display")"
            export DISPLAY
            for _ in $(seq 100); do
                xprop -root >/dev/null 2>&1 && return 0
                kill -0 "$x_pid" 2>/dev/null || break
                sleep 0.1
            done
        fi
        echo "Xvfb did not answer (attempt $attempt)" >>"$work/xvfb.log"
        kill "$x_pid" 2>/dev/null || true
        wait "$x_pid" 2>/dev/null || true
    done
    cat "$work/xvfb.log"
    echo "FAIL: Xvfb gave no display that answers"
    exit 1
}
