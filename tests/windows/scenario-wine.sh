#!/usr/bin/env bash
# The Windows build's whole life under Wine, on a private X server with
# openbox and in a Wine prefix of its own, driven from outside as a user does:
# the installer run silently, the program started, the reading button clicked,
# the chart waited for, the reading saved as a PDF by keys (one page), a
# second copy started (its message, then it ends while the first goes on),
# the end through the exit screen by keys (code 0), and the silent uninstall,
# which leaves nothing in the prefix's Program Files or Start menu.
#   scenario-wine.sh <kestrune-setup.exe>
# Every wait is for a state, with a deadline only against a hang.
set -euo pipefail
setup="$(realpath "$1")"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
caption="Kestrune v$(sed -n 's/^project(kestrune VERSION \([0-9.]*\).*/\1/p' \
    "$(dirname "${BASH_SOURCE[0]}")/../../CMakeLists.txt")"

work="$(mktemp -d /tmp/kestrune-wine-XXXXXX)"
pids=()
cleanup() {
    local code=$?
    set +e
    # The prefix's own server, and with it what still runs in the prefix.
    [ -d "${WINEPREFIX:-}" ] && "$wineserver" -k 2>/dev/null
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
    exit "$code"
}
trap cleanup EXIT

fail() { echo "not ok - $*" >&2; exit 1; }
ok() { echo "ok - $*"; }
# Waits until the command succeeds; fails with the message after `limit`
# seconds, which only a hang reaches.
wait_until() {
    local limit="$1" what="$2"
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what (still not so after ${limit} s)"
        sleep 0.2
    done
}

# The X server, on a display it picks itself, and openbox, both with a home
# of the scenario's own.
mkdir -p "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=("$!")
exec 3>&-
wait_until 20 "the X server starts" test -s "$work/display"
DISPLAY=":$(cat "$work/display")"
export DISPLAY
openbox >"$work/openbox.log" 2>&1 &
pids+=("$!")
wait_until 20 "openbox manages the screen" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

# The prefix: made here, quiet, without the browser and .NET engines it would
# offer to download, and without menu entries written into a Linux home.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
"$wine" wineboot --init >"$work/wineboot.log" 2>&1 || true
"$wineserver" -w
drive="$WINEPREFIX/drive_c"
programs="$drive/Program Files"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
[ -d "$programs" ] || fail "the prefix has its Program Files"

# The silent install: Wine's user is an administrator, so for every user.
"$wine" "$setup" /S
"$wineserver" -w
[ -f "$programs/Kestrune/kestrune.exe" ] || fail "the installer puts the program in Program Files"
[ -f "$menu/Kestrune.lnk" ] || fail "the installer adds the Start-menu entry"
ok "the silent install puts the program in Program Files and an entry in the Start menu"

# The visible windows of the process `pid` named `name` exactly.
windows_of() {
    local pid="$1" name="$2" id
    for id in $(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null); do
        [ "$(xprop -id "$id" _NET_WM_PID 2>/dev/null | sed -n 's/.* = //p')" = "$pid" ] && echo "$id"
    done
    return 0
}
# True when the process has exactly one visible window named `name`, not
# `other` (a window that was there before), and then keeps it in `found`.
one_window() {
    local ids
    ids="$(windows_of "$1" "$2")"
    [ -n "$ids" ] && [ "$(echo "$ids" | wc -l)" = 1 ] && [ "$ids" != "${3:-}" ] || return 1
    echo "$ids" >"$work/found"
}
found() { cat "$work/found"; }
# Keys pressed into the window as the user presses them: the window made the
# active one first, which Wine takes its keyboard focus from.
keys_to() {
    local id="$1"
    shift
    xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
    wait_until 20 "window $id has the keyboard focus" sh -c "[ \"\$(xdotool getwindowfocus)\" = $id ]"
    xdotool key --clearmodifiers "$@"
}
# The pid Wine's window carries for the Windows process started as `job`.
started() {
    local log="$1" rc="$2" path="C:\\Program Files\\Kestrune\\kestrune.exe"
    ("$wine" "$path" >"$log" 2>&1; echo "$?" >"$rc") &
}
pid_of_new() {
    # Any visible window of the program's that is none of those in `$1`.
    local seen="$1" id pid
    for id in $(xdotool search --onlyvisible --classname '^kestrune\.exe$' 2>/dev/null); do
        grep -qx "$id" <<<"$seen" && continue
        pid="$(xprop -id "$id" _NET_WM_PID 2>/dev/null | sed -n 's/.* = //p')"
        [ -n "$pid" ] && { echo "$pid" >"$work/pid"; return 0; }
    done
    return 1
}

# The first copy: its main window.
started "$work/first.log" "$work/first.rc"
wait_until 90 "the program shows a window" pid_of_new ""
first="$(cat "$work/pid")"
wait_until 30 "the main window comes up" one_window "$first" "$caption"
main="$(found)"
ok "the installed program starts with its main window"

# A real click on the reading button, at its place in the window: Wine's
# window is the client area, where the button stands as laid out.
eval "$(xdotool getwindowgeometry --shell "$main")"
# shellcheck disable=SC2153 # X and Y come from xdotool's output
xdotool mousemove --sync $((X + 160 + 100)) $((Y + 40 + 208 + 20)) click 1
clicked=$SECONDS
no_main() { ! windows_of "$first" "$caption" | grep -qx "$main"; }
wait_until 60 "the chart takes the main window's place" one_window "$first" "$caption" "$main"
chart="$(found)"
no_main || fail "the main window is handed over"
[ $((SECONDS - clicked)) -ge 8 ] || fail "the chart comes after the preparation, not $((SECONDS - clicked)) s after the click"
ok "a click on the reading button brings the chart $((SECONDS - clicked)) s later, in the main window's place"

# Save Reading As by keys: Ctrl+S, the name typed over the one offered, Return.
mkdir -p "$work/out"
keys_to "$chart" ctrl+s
wait_until 30 "Ctrl+S opens the save dialog" one_window "$first" "Save Reading As"
dialog="$(found)"
keys_to "$dialog" Home shift+End
xdotool type --delay 20 "Z:${work//\//\\}\\out\\reading.pdf"
keys_to "$dialog" Return
wait_until 30 "the reading is saved as a PDF" test -s "$work/out/reading.pdf"
pages="$(pdfinfo "$work/out/reading.pdf" | sed -n 's/^Pages: *//p')"
[ "$pages" = 1 ] || fail "the saved reading is one page, not $pages"
wait_until 30 "the save dialog closes" sh -c "! xdotool search --onlyvisible --name '^Save Reading As\$' | grep -q ."
ok "Ctrl+S saves the reading as a PDF of one page ($(pdfinfo "$work/out/reading.pdf" | sed -n 's/^Page size: *//p'))"

# A second copy: the message, which the user answers, then it ends; the
# first goes on. The message's text is taken as Windows copies a message
# box's, by Ctrl+C.
seen="$(xdotool search --onlyvisible --classname '^kestrune\.exe$' 2>/dev/null || true)"
started "$work/second.log" "$work/second.rc"
wait_until 90 "the second copy shows a window" pid_of_new "$seen"
second="$(cat "$work/pid")"
[ "$second" != "$first" ] || fail "the second copy is a process of its own"
wait_until 30 "the second copy shows its message" one_window "$second" "Kestrune"
box="$(found)"
printf '' | xclip -selection clipboard
keys_to "$box" ctrl+c
copied() { xclip -o -selection clipboard 2>/dev/null | grep -qx "Application is already running"; }
wait_until 20 "the message says the program is already running" copied
[ ! -e "$work/second.rc" ] || fail "the second copy waits for its message to be answered"
keys_to "$box" Return
wait_until 30 "the second copy ends once its message is answered" test -s "$work/second.rc"
[ "$(cat "$work/second.rc")" = 0 ] || fail "the second copy ends with code 0, not $(cat "$work/second.rc")"
if [ -e "$work/first.rc" ] || ! one_window "$first" "$caption" || [ "$(found)" != "$chart" ]; then
    fail "the first copy goes on with its chart"
fi
ok "a second copy says \"Application is already running\" and ends with code 0; the first goes on"

# The end through the exit screen, by keys: Alt+E on the chart, Alt+X there.
keys_to "$chart" alt+e
wait_until 30 "Alt+E brings up the exit screen" one_window "$first" "$caption" "$chart"
exit_screen="$(found)"
if windows_of "$first" "$caption" | grep -qx "$chart"; then
    fail "the exit screen takes the chart's place"
fi
keys_to "$exit_screen" alt+x
wait_until 30 "Alt+X on the exit screen ends the program" test -s "$work/first.rc"
[ "$(cat "$work/first.rc")" = 0 ] || fail "the program ends with code 0, not $(cat "$work/first.rc")"
ok "Alt+E on the chart brings up the exit screen, and Alt+X there ends the program with code 0"

# The silent uninstall. NSIS's uninstaller runs from a copy of itself, which
# the wait for the prefix's server outlasts.
"$wine" "C:\\Program Files\\Kestrune\\uninstall.exe" /S
"$wineserver" -w
left="$(find "$programs" "$menu" -iname '*kestrune*'; find "$drive/users" -ipath '*AppData*' -iname '*kestrune*')"
[ -z "$left" ] || fail "the uninstaller leaves nothing behind: $left"
ok "the silent uninstall leaves nothing in Program Files, the Start menu or the user's application data"
echo "1 passed, 0 failed"
