#!/usr/bin/env bash
# The Windows round: builds Kestrune for Windows (Qt for Windows once, then
# reused), runs its unit tests under Wine, then the scenario under Wine
# (tests/windows/scenario-wine.sh) on the installer just made.
#   test-windows.sh [runs of the scenario, 1 by default]
# Jobs: CMAKE_BUILD_PARALLEL_LEVEL for the builds and CTEST_PARALLEL_LEVEL for
# the unit tests, each every processor by default.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-1}"
# shellcheck source=windows-env.sh
source "$root/scripts/windows-env.sh"

start=$SECONDS
"$root/scripts/build-windows.sh"
echo "==> Running the unit tests for Windows under Wine"
kestrune_wine_env "$kestrune_windows_build_prefix"
ctest --test-dir "$kestrune_windows_app_dir" --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
version="$(sed -n 's/^project(kestrune VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
for ((run = 1; run <= runs; run++)); do
    echo "==> The scenario under Wine ($run of $runs)"
    "$root/tests/windows/scenario-wine.sh" "$kestrune_windows_dir/kestrune-$version-setup.exe"
done
echo "==> The Windows round passed in $((SECONDS - start)) s"
