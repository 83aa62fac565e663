/*
 * Seeds and shares the Mersenne Twister generator that the casts draw from. A new generator starts
 * from a fixed seed, so its sequence is the same on every run until it is reseeded.
 */
#include "engine/RandomSource.h"

#include <atomic>
#include <chrono>

int RandomSource::nextBucket(int buckets) { return bucketOf(next(), buckets); }

SharedRandom::SharedRandom() { seed(5489u); }

void SharedRandom::seed(std::uint64_t value)
{
    std::seed_seq seq{std::uint32_t(value), std::uint32_t(value >> 32)};
    m_engine.seed(seq);
}

void SharedRandom::seedFromClock()
{
    static std::atomic<std::uint32_t> seedings{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    const auto mono = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    // The counter makes the inputs differ between calls even if both clocks return the same
    // readings twice.
    std::seed_seq seq{std::uint32_t(ns), std::uint32_t(ns >> 32), std::uint32_t(mono),
                      std::uint32_t(mono >> 32), seedings.fetch_add(1) + 1};
    m_engine.seed(seq);
}

SharedRandom& ProgramRandom()
{
    static SharedRandom shared;
    return shared;
}
