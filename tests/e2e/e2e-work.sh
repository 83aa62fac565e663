# shellcheck shell=bash
# Sourced by the scripts that run a scenario: makes the run's work folder
# under KESTRUNE_E2E_TMP (a folder of the build's own, and in it one of the
# ctest run's, so that the suite can tell that nothing of its runs is left) and ends, when the script exits in
# any way, every process the script started and theirs, then removes the
# folder.
# shellcheck source=e2e-base.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-base.sh"
e2e_base="$KESTRUNE_E2E_BASE"
mkdir -p "$e2e_base"
work="$(mktemp -d "$e2e_base/run.XXXXXXXX")"
export KESTRUNE_E2E_WORK="$work"
# Everything the run starts (the X server, the window manager, the buses,
# dconf, the screen reader) keeps its files in the run's own home and runtime
# folder, never in the user's, so that runs side by side never meet.
mkdir -m 0700 "$work/home" "$work/xdg-run"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/xdg-run" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share" XDG_STATE_HOME="$work/home/.local/state"
# Nor a print server of the machine's: a print dialog offers a file only.
export CUPS_SERVER="$work/xdg-run/no-cups.sock"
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
# A scenario is ended here before ctest's own time limit (300 s) would kill
# this script with no chance to clean up.
export KESTRUNE_E2E_LIMIT=270
# Ended by a signal (a time limit, Ctrl+C), the script still cleans up.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# e2e_start_x <screen>: a private X server of this run's own, with DISPLAY
# set. The display number is picked here, and the server says it has it only
# once it listens on it (-displayfd): Xvfb's own choice of number races with
# servers that other scenarios start and stop at the same moment, and a check
# that some server answers could find another run's. A number that is taken
# makes Xvfb end at once, saying nothing; another is tried. The server listens
# on its abstract socket alone: a server of the same number that another run
# is ending removes the socket file of that number as it goes, which would
# leave a new server's file socket unreachable, while an abstract name still
# held makes the new server end at once, so that another number is tried.
# e2e_answers <display>: whether a client can connect to the server there and
# be answered; a server that said it is ready is asked for a while before it
# is given up. The servers never reset: an X server resets when its last
# client goes (a probe like this one, a window manager's first look), and a
# client that connects during the reset is refused.
e2e_answers() {
    local _
    for _ in $(seq 50); do
        xprop -display "$1" -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 && return 0
        kill -0 "$x_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
e2e_start_x() {
    local attempt number
    for attempt in $(seq 30); do
        number=$(( (RANDOM % 900) + 100 ))
        rm -f "$work/display"
        exec 3>"$work/display"
        Xvfb ":$number" -displayfd 3 -screen 0 "$1" -nolisten tcp -nolisten unix -noreset >>"$work/xvfb.log" 2>&1 &
        x_pid=$!
        exec 3>&-
        for _ in $(seq 300); do
            [ -s "$work/display" ] && break
            kill -0 "$x_pid" 2>/dev/null || break
            sleep 0.1
        done
        if [ "$(head -n1 "$work/display" 2>/dev/null)" = "$number" ] && kill -0 "$x_pid" 2>/dev/null &&
            e2e_answers ":$number"; then
            export DISPLAY=":$number"
            if [ -n "${KESTRUNE_E2E_RESIZABLE:-}" ]; then
                e2e_nest_x "$1" && return 0
            else
                return 0
            fi
        fi
        echo "display :$number could not be had (attempt $attempt)" >>"$work/xvfb.log"
        kill "$x_pid" 2>/dev/null || true
        wait "$x_pid" 2>/dev/null || true
    done
    cat "$work/xvfb.log"
    echo "FAIL: no X server could be started"
    exit 1
}

# e2e_nest_x <screen>: with KESTRUNE_E2E_RESIZABLE set, the scenario's server
# is Xephyr in a window of the Xvfb just started: Xvfb's screen cannot change
# size, Xephyr's can (xrandr -s). DISPLAY is then Xephyr's.
e2e_nest_x() {
    local size="${1%x*}" number
    number=$(( (RANDOM % 900) + 100 ))
    rm -f "$work/nested"
    exec 3>"$work/nested"
    Xephyr ":$number" -displayfd 3 -screen "$size" -resizeable -nolisten tcp -noreset >>"$work/xvfb.log" 2>&1 &
    exec 3>&-
    for _ in $(seq 300); do
        [ -s "$work/nested" ] && break
        sleep 0.1
    done
    [ "$(head -n1 "$work/nested" 2>/dev/null)" = "$number" ] || return 1
    export DISPLAY=":$number"
}

# e2e_suppress_leaks <file>...: what LeakSanitizer, in the sanitizer build, must
# not count as the program's own: leaks of system libraries (each file says
# which and why), those of system-leaks.supp always. LeakSanitizer reads one
# file: they are put together.
e2e_suppress_leaks() {
    local here
    here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
    : >"$work/lsan.supp"
    for file in "$@"; do
        cat "$here/$file" >>"$work/lsan.supp"
    done
    export LSAN_OPTIONS="suppressions=$work/lsan.supp"
}
e2e_suppress_leaks system-leaks.supp
