#pragma once

#include <cstdint>

namespace hari {

/// Game and real time as the frame loop advances them.
struct Time {
    /// Length of one physics step in game seconds.
    static constexpr float fixedDeltaTime = 0.02f;
    /// Longest real frame time the game advances by.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    /// Scaled game seconds of this frame.
    float deltaTime = 0.0f;
    /// Real seconds of this frame.
    float unscaledDeltaTime = 0.0f;
    /// Scaled game seconds since the game started.
    double time = 0.0;
    /// Real seconds since the game started.
    double unscaledTime = 0.0;
    /// 0 stops game time, not real time.
    float timeScale = 1.0f;
    /// Frames begun so far.
    std::int64_t frameCount = 0;
    /// Game time not yet consumed by physics steps.
    float physicsAccumulator = 0.0f;

    /// Moves time on by one frame of `realDelta` seconds.
    void advance(float realDelta);
    /// A frame in which the game stands still: real time moves on, game time does not.
    void advanceStill(float realDelta);
};

} // namespace hari
