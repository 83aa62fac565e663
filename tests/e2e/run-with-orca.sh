#!/usr/bin/env bash
# Runs one end-to-end scenario with a real screen reader: a private X server,
# window manager and accessibility bus as in run-under-x.sh, then Orca with
# settings of its own (start-orca.sh), started before the program as a blind
# user's session would have it, or by the scenario itself with
# KESTRUNE_E2E_ORCA_LATE set. speech-dispatcher, started by Orca, speaks through a module
# that writes every text it is given to KESTRUNE_E2E_SPEECH: what the user
# would hear.
#   run-with-orca.sh <kestrune> <scenario.py>
set -euo pipefail
kestrune="$1"; scenario="$2"
# Orca keeps to one copy per user on the whole machine: it will not start
# while another of the user's runs, and --replace kills every other one. So
# that runs side by side (another build tree's, a chroot's, the user's own
# Orca) never meet, each run has process and mount namespaces of its own,
# with its own /proc, where Orca sees no other. Leaving the namespace ends
# everything in it.
if [ -z "${KESTRUNE_E2E_ALONE:-}" ]; then
    export KESTRUNE_E2E_ALONE=1
    # shellcheck source=e2e-base.sh
    source "$(dirname "${BASH_SOURCE[0]}")/e2e-base.sh"
    # As root.
    if unshare --pid --fork --mount-proc true 2>/dev/null; then
        exec unshare --pid --fork --mount-proc "$0" "$@"
    fi
    # As any other user: in a user namespace of its own, as itself.
    if unshare --map-current-user --pid --fork --mount-proc true 2>/dev/null; then
        exec unshare --map-current-user --pid --fork --mount-proc "$0" "$@"
    fi
    # As root in a chroot, whose root is no mount point: the mount namespace
    # keeps the mounts' propagation, so the run's /proc is first made private
    # to it and only then mounted over, never reaching the machine's.
    # shellcheck disable=SC2016
    fresh_proc='mount --make-private /proc && mount -t proc -o nosuid,nodev,noexec proc /proc && exec "$0" "$@"'
    if mountpoint -q /proc && unshare --pid --fork --mount --propagation unchanged sh -c "$fresh_proc" true 2>/dev/null; then
        exec unshare --pid --fork --mount --propagation unchanged sh -c "$fresh_proc" "$0" "$@"
    fi
    # No namespace can be had: Orca sees every other of the user's. Runs of
    # the suite's own wait for each other; a screen reader of the user's own
    # would stop the run's, and that is no fault of the program's.
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "SKIP: no process namespace can be made here and a screen reader of this user's runs (pid $(pgrep -u "$(id -u)" -x orca | head -n1)): the run's own would not start beside it"
        exit 77
    fi
    exec flock "${TMPDIR:-/tmp}/kestrune-e2e-screen-reader.lock" "$0" "$@"
fi
# shellcheck source=e2e-work.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-work.sh"

e2e_start_x 1280x1024x24
e2e_suppress_leaks system-leaks.supp screen-reader-leaks.supp

# speech-dispatcher's own settings: the stock ones, with one module that
# writes what it is asked to say, one line each, to the speech log.
export XDG_CONFIG_HOME="$work/config" KESTRUNE_E2E_SPEECH="$work/speech.log"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$work/orca" "$work/home"
export HOME="$work/home"
echo "default_driver=null" >"$HOME/.libao"
: >"$KESTRUNE_E2E_SPEECH"
{
    cat /etc/speech-dispatcher/speechd.conf
    echo 'AddModule "capture" "sd_generic" "capture.conf"'
    echo 'DefaultModule capture'
    echo 'LanguageDefaultModule "en" "capture"'
    # No sound card: the module writes, and libao's null driver plays nothing.
    echo 'AudioOutputMethod "libao"'
} >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/capture.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $KESTRUNE_E2E_SPEECH"
GenericStripPunctChars ""
AddVoice "en" "MALE1" "p"
GenericLanguage "en" "en"
GenericDefaultCharset "utf-8"
CONF

KESTRUNE_E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export KESTRUNE_E2E_DIR
# The inner shell expands its own variables.
# shellcheck disable=SC2016
timeout -k 10 "$KESTRUNE_E2E_LIMIT" dbus-run-session -- bash -c '
    set -euo pipefail
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$KESTRUNE_E2E_WORK/bus.log" 2>&1 &
    "$KESTRUNE_E2E_DIR/start-wm.sh"
    # speech-dispatcher first, and answering: left to Orca to start, it may
    # not be up in time on a busy machine, and Orca then speaks nothing.
    speech-dispatcher --spawn >"$KESTRUNE_E2E_WORK/speechd.log" 2>&1 || true
    for _ in $(seq 600); do
        timeout 10 spd-say -w "ready" >/dev/null 2>&1 && grep -q "ready" "$KESTRUNE_E2E_SPEECH" && break
        sleep 0.2
    done
    if ! grep -q "ready" "$KESTRUNE_E2E_SPEECH"; then
        cat "$KESTRUNE_E2E_WORK/speechd.log"
        echo "FAIL: speech-dispatcher did not start"
        exit 1
    fi
    # Orca before the program, as a blind user has it at every login; with
    # KESTRUNE_E2E_ORCA_LATE set, the scenario starts it itself, later.
    [ -n "${KESTRUNE_E2E_ORCA_LATE:-}" ] || "$KESTRUNE_E2E_DIR/start-orca.sh"
    exec /usr/bin/python3 "$0" "$1"
' "$scenario" "$kestrune"
