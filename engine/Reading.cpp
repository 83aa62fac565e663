#include "engine/Reading.h"

#include "engine/RandomSource.h"

namespace {

constexpr std::int16_t kTotalBeans = 41;
constexpr std::int16_t kHeapSpan = 5;
constexpr std::int16_t kDivisor = 4;
constexpr std::array<std::int16_t, 3> kLowestHeap{11, 9, 7};

// One stage: draw three heaps (first, second, third) until they add up to
// `beans`, lay their remainders into squares first..first+2 and return the
// beans that were taken away in fours.
template <class Source>
std::int16_t castStage(Source& random, std::int16_t beans, std::int16_t lowest, Reading& reading,
                       int first)
{
    std::int16_t heaps[3];
    do {
        for (auto& heap : heaps)
            heap = std::int16_t(lowest + random.nextBucket(kHeapSpan));
    } while (heaps[0] + heaps[1] + heaps[2] != beans);

    std::int16_t laid = 0;
    for (int i = 0; i < 3; ++i) {
        std::int16_t count = std::int16_t(heaps[i] % kDivisor);
        if (count == 0)
            count = kDivisor;
        reading.counts[std::size_t(first + i)] = count;
        laid = std::int16_t(laid + count);
    }
    return std::int16_t(beans - laid);
}

template <class Source>
Reading cast(Source& random)
{
    Reading reading{};
    std::int16_t beans = kTotalBeans;
    for (int stage = 0; stage < 3; ++stage)
        beans = castStage(random, beans, kLowestHeap[std::size_t(stage)], reading, stage * 3);
    return reading;
}

} // namespace

Reading CastReading() { return cast(ProgramRandom()); }

Reading CastReading(RandomSource& random) { return cast(random); }
