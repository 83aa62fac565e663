#pragma once

#include <array>
#include <cstdint>

class RandomSource;

// Bean counts of one reading: counts[k - 1] is the number of beans, 1 to 4,
// in square k (1 to 9).
// Squares 1-3 are the past row, 4-6 the present, 7-9 the future.
struct Reading {
    std::array<std::int16_t, 9> counts;
};

// Casts the 41 beans using the program's shared random source.
Reading CastReading();
// Casts the 41 beans drawing every value from `random`.
Reading CastReading(RandomSource& random);
