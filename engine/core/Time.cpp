/*
 * Keeps two clocks per frame: real time moves by the full delta, game time by a capped and scaled
 * one, or not at all in advanceStill.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace hari {

void Time::advance(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    ++frameCount;
    unscaledDeltaTime = realDelta;
    unscaledTime += realDelta;
    // The cap comes before the scale: a 1 s frame at scale 2 adds 2/3 s of game time.
    deltaTime = std::min(realDelta, maximumDeltaTime) * std::max(timeScale, 0.0f);
    time += deltaTime;
    physicsAccumulator += deltaTime;
}

void Time::advanceStill(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    ++frameCount;
    unscaledDeltaTime = realDelta;
    unscaledTime += realDelta;
    deltaTime = 0.0f;
}

} // namespace hari
