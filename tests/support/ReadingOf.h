#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Reading.h"

// A reading written as its nine bean counts, square 1 first: "113444341".
inline Reading ReadingOf(const char* digits)
{
    Reading r{};
    for (int k = 0; k < 9; ++k)
        r.counts[std::size_t(k)] = std::int16_t(digits[k] - '0');
    return r;
}
