// The cast and the interpretation beside their floor: a bare loop that makes as
// many draws from the same generator as an average cast does (559/6 per cast).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Interpretation.h"
#include "engine/RandomSource.h"
#include "engine/Reading.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The replacements are kept out of line: inlined, the compiler pairs malloc()
// and free() with new and delete and warns of a mismatch that is not there.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// The program's own path: CastReading() on the shared generator.
static void BM_CastReading(benchmark::State& state)
{
    ProgramRandom().seed(42);
    const long before = g_allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(CastReading());
    state.counters["allocs/cast"] =
        benchmark::Counter(double(g_allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_CastReading);

// The floor: 559 draws every 6 iterations, the average of the cast, from the
// same shared generator.
static void BM_DrawFloor(benchmark::State& state)
{
    SharedRandom& source = ProgramRandom();
    source.seed(42);
    long owed = 0;
    for (auto _ : state) {
        owed += 559;
        float sum = 0;
        for (; owed >= 6; owed -= 6)
            sum += source.next();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DrawFloor);

// A cast through the interface a test uses to script the values.
static void BM_CastReadingFromInterface(benchmark::State& state)
{
    SharedRandom random;
    random.seed(42);
    RandomSource& source = random;
    for (auto _ : state)
        benchmark::DoNotOptimize(CastReading(source));
}
BENCHMARK(BM_CastReadingFromInterface);

static void BM_InterpretReading(benchmark::State& state)
{
    SharedRandom random;
    random.seed(7);
    Reading readings[64];
    for (auto& r : readings)
        r = CastReading(random);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(InterpretReading(readings[i++ & 63]));
}
BENCHMARK(BM_InterpretReading);

BENCHMARK_MAIN();
