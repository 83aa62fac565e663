#!/usr/bin/env bash
# Installs what is missing, builds Kestrune with warnings as errors and runs the
# whole test suite; then builds and runs it once more under AddressSanitizer and
# UndefinedBehaviorSanitizer. Needs no display: tests that need X start their own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
kestrune_install_missing "${kestrune_build_packages[@]}" "${kestrune_test_packages[@]}"

jobs="$(nproc)"
run_suite() {
    local name="$1"; shift
    local build="$root/build/test-$name"
    echo "==> Configuring $name build in $build"
    cmake -S "$root" -B "$build" -G Ninja -DKESTRUNE_WERROR=ON "$@" >/dev/null
    echo "==> Building ($name)"
    cmake --build "$build" --parallel "$jobs"
    echo "==> Running the tests ($name)"
    (cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 300)
}

run_suite plain -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRUNE_SANITIZE=OFF
if [ "${KESTRUNE_SKIP_SANITIZERS:-0}" != 1 ]; then
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    run_suite sanitize -DCMAKE_BUILD_TYPE=Debug -DKESTRUNE_SANITIZE=ON
fi
echo "==> All tests passed"
