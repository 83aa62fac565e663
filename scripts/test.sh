#!/usr/bin/env bash
# Installs what is missing, builds Kestrune with warnings as errors and runs the
# whole test suite; then builds and runs it once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, and last builds it for Windows and tests that
# under Wine (KESTRUNE_SKIP_WINDOWS=1 skips that round). Needs no display:
# tests that need X start their own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
kestrune_install_missing "${kestrune_build_packages[@]}" "${kestrune_test_packages[@]}"

# Jobs: CMAKE_BUILD_PARALLEL_LEVEL for the builds and CTEST_PARALLEL_LEVEL for
# the tests, each every processor by default.
build_jobs="$(kestrune_jobs)"
test_jobs="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
cd "$root"
# The configurations are those of CMakePresets.json.
run_suite() {
    local preset="$1"
    echo "==> Configuring the $preset build in build/test-$preset"
    cmake --preset "$preset" >/dev/null
    echo "==> Building ($preset)"
    cmake --build --preset "$preset" --parallel "$build_jobs"
    echo "==> Running the tests ($preset)"
    ctest --preset "$preset" --parallel "$test_jobs"
}

run_suite plain
if [ "${KESTRUNE_SKIP_SANITIZERS:-0}" != 1 ]; then
    run_suite sanitize
fi
# The Windows round: the build for Windows (Qt for Windows built once, then
# kept), its unit tests and the installer's scenario under Wine.
if [ "${KESTRUNE_SKIP_WINDOWS:-0}" != 1 ]; then
    "$root/scripts/test-windows.sh"
fi
echo "==> All tests passed"
