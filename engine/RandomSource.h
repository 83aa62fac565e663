#pragma once

#include <cstdint>
#include <random>

// A source of values uniform in [0, 1). Every value is strictly below 1.0,
// so "lowest + floor(n * r)" can never step past its last bucket.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
    // floor(buckets * r) for the next value r.
    virtual int nextBucket(int buckets);
};

// The program's one shared generator: the cast, the banner choice and the
// exit screen's support message all draw from it.
class SharedRandom final : public RandomSource {
public:
    SharedRandom();

    // std::mt19937 yields 32 bits in a wider type.
    float next() override { return toUnit(static_cast<std::uint32_t>(m_engine())); }
    // The same as bucketOf(next(), buckets), in integers: r is m / 2^24 exactly,
    // so floor(buckets * r) is (m * buckets) >> 24.
    int nextBucket(int buckets) override
    {
        return int((std::uint64_t(m_engine() >> 8) * std::uint64_t(buckets)) >> 24);
    }

    // Reseeds from the wall clock with nanosecond resolution, mixed with a
    // per-process counter, so two seedings in the same second never repeat.
    void seedFromClock();
    void seed(std::uint64_t value);

    // 24 random bits scaled by 2^-24: exactly representable, at most 1 - 2^-24.
    static float toUnit(std::uint32_t bits) { return float(bits >> 8) * (1.0f / 16777216.0f); }

private:
    std::mt19937 m_engine;
};

SharedRandom& ProgramRandom();

// floor(buckets * r) computed in double so that r just below 1 stays in the last bucket.
inline int bucketOf(float r, int buckets) { return int(double(r) * buckets); }
