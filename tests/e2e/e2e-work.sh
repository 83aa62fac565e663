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
# Ended by a signal (a time limit, Ctrl+C), the script still cleans up.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# e2e_start_x <screen>: a private X server of this run's own, with DISPLAY
# set. The display number is picked here, not by Xvfb: Xvfb's own choice
# (-displayfd) races with servers that other scenarios start and stop at the
# same moment, and could leave this run talking to another run's server. A
# number that is taken makes Xvfb end at once; another is tried.
e2e_start_x() {
    local attempt number
    for attempt in $(seq 30); do
        number=$(( (RANDOM % 900) + 100 ))
        Xvfb ":$number" -screen 0 "$1" -nolisten tcp >>"$work/xvfb.log" 2>&1 &
        x_pid=$!
        export DISPLAY=":$number"
        for _ in $(seq 100); do
            kill -0 "$x_pid" 2>/dev/null || break
            if xprop -root >/dev/null 2>&1; then
                # Still ours once it answers: a server that lost the number ends.
                sleep 0.3
                if kill -0 "$x_pid" 2>/dev/null && xprop -root >/dev/null 2>&1; then
                    return 0
                fi
                break
            fi
            sleep 0.1
        done
        echo "display :$number could not be had (attempt $attempt)" >>"$work/xvfb.log"
        kill "$x_pid" 2>/dev/null || true
        wait "$x_pid" 2>/dev/null || true
    done
    cat "$work/xvfb.log"
    echo "FAIL: no X server could be started"
    exit 1
}
