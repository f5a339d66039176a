#include "engine/core/Random.h"

#include <cmath>

namespace hari {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    // uniform_real_distribution leaves out the upper end; the game's ranges include it.
    const float upper = std::nextafter(maxInclusive, INFINITY);
    const float r = std::uniform_real_distribution<float>(minInclusive, upper)(engine);
    return r > maxInclusive ? maxInclusive : r;
}

} // namespace hari
