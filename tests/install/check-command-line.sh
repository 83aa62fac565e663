#!/usr/bin/env bash
# --help and --version answer with no display at all and end with code 0.
#   check-command-line.sh <kestrune> <version>
set -euo pipefail
kestrune="$1"; version="$2"
fail() { echo "FAIL: $*"; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kestrune" "$@"; }
out="$(run --version)" || fail "--version ended with $?"
[ "$out" = "kestrune $version" ] || fail "--version said: $out"
echo "ok - --version: $out"
for option in --help -h; do
    out="$(run "$option")" || fail "$option ended with $?"
    grep -q '^Usage: kestrune' <<<"$out" || fail "$option said: $out"
    grep -q -- '--version' <<<"$out" || fail "$option does not name --version"
    echo "ok - $option prints the usage"
done
out="$(run --ignored-argument --version)" || fail "--version after another argument ended with $?"
[ "$out" = "kestrune $version" ] || fail "--version after another argument said: $out"
echo "ok - other arguments are passed over"
echo "1 passed, 0 failed"
