#pragma once

#include <QtGlobal>
#include <vector>

#include "engine/RandomSource.h"

// Hands out a fixed list of values and counts how many were taken.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<float> values) : m_values(std::move(values)) {}
    float next() override
    {
        if (m_taken >= m_values.size())
            qFatal("scripted random source ran dry after %zu values", m_taken);
        return m_values[m_taken++];
    }
    std::size_t taken() const { return m_taken; }

private:
    std::vector<float> m_values;
    std::size_t m_taken = 0;
};
