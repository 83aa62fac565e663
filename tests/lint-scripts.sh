#!/usr/bin/env bash
# The project's shell and Python scripts, checked with shellcheck (settings
# in .shellcheckrc) and pyflakes: nothing may be found.
#   lint-scripts.sh <source tree>
set -euo pipefail
cd "$1"
mapfile -t shells < <(find . -path ./build -prune -o \( -name '*.sh' -o -path ./.ci/run \) -type f -print | sort)
mapfile -t pythons < <(find . -path ./build -prune -o -name '*.py' -type f -print | sort)
status=0
shellcheck "${shells[@]}" || status=1
pyflakes3 "${pythons[@]}" || status=1
[ "$status" -eq 0 ] && echo "ok - ${#shells[@]} shell and ${#pythons[@]} Python scripts are clean"
exit "$status"
