#pragma once

#include <cstdint>
#include <random>

namespace hari {

/// The game's one random source, seeded so that headless runs repeat exactly.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine(seed) {}

    /// Restarts the sequence.
    void seed(std::uint32_t value) { engine.seed(value); }
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 engine;
};

} // namespace hari
