#!/usr/bin/env bash
# Builds and runs the benchmarks: the engine (Google Benchmark), the start-up,
# memory and idle measurements of the real program against a minimal Qt
# program, and how the program answers while the preparation waits.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=../scripts/deps.sh
source "$root/scripts/deps.sh"
kestrune_install_missing "${kestrune_build_packages[@]}" "${kestrune_test_packages[@]}" libbenchmark-dev x11-utils
build="$root/build/benchmarks"
(cd "$root" && cmake --preset benchmarks >/dev/null && cmake --build --preset benchmarks --parallel "$(kestrune_jobs)")
echo "==> Engine"
"$build/bench/engine_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
echo "==> Start-up, memory and the preparation's processor time"
BENCH_MINIMAL="$build/bench/minimal_widgets" "$root/tests/e2e/run-under-x.sh" "$build/app/kestrune" "$root/bench/startup.py"
echo "==> Answering while the preparation waits"
PYTHONPATH="$root/tests/e2e" "$root/tests/e2e/run-under-x.sh" "$build/app/kestrune" "$root/bench/responsiveness.py"
echo "==> Click to chart, beside a bare window a ten-second timer shows (the accessibility bus up, then Orca listening)"
BENCH_MINIMAL="$build/bench/minimal_widgets" "$root/tests/e2e/run-under-x.sh" "$build/app/kestrune" "$root/bench/chart_timing.py"
BENCH_MINIMAL="$build/bench/minimal_widgets" "$root/tests/e2e/run-with-orca.sh" "$build/app/kestrune" "$root/bench/chart_timing.py"
echo "==> Processor time of a reading with Orca listening, beside a plain program with the same controls"
BENCH_PLAIN="$build/bench/plain_reading" "$root/tests/e2e/run-with-orca.sh" "$build/app/kestrune" "$root/bench/reading_cpu.py"
echo "==> Many readings in a row (memory, descriptors, threads, the pixmap cache), with Qt's pixmap cache, then without"
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$build/bench/soak_readings" "${SOAK_READINGS:-12000}"
KESTRUNE_SOAK_NO_PIXMAP_CACHE=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$build/bench/soak_readings" "${SOAK_READINGS:-12000}"
echo "==> The same with an accessibility client listening to every event (the program's memory and the listener's)"
PYTHONPATH="$root/tests/e2e" "$root/tests/e2e/run-under-x.sh" "$build/bench/soak_readings" "$root/bench/soak_listened.py"
