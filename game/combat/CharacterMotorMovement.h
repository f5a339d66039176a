#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/RecordBuilder.h"

#include <limits>

namespace hari::combat {

/// Speeds, accelerations and gravity of a character motor, and the velocity it achieved.
/// Scene files write the settings as a nested object: {"maxForwardSpeed": 10, "gravity": 20}.
struct CharacterMotorMovement {
    /// Top speeds by direction relative to the character, units per second; the speed in any
    /// other direction lies on the ellipse through them.
    float maxForwardSpeed = 6.0f;
    float maxSidewaysSpeed = 6.0f;
    float maxBackwardsSpeed = 6.0f;
    /// Factor on the top speed over the angle (degrees) at which the character moves up (> 0)
    /// or down (< 0): full speed downhill and on the flat, none straight up.
    AnimationCurve slopeSpeedMultiplier{{{-90.0f, 1.0f}, {0.0f, 1.0f}, {90.0f, 0.0f}}};
    /// Units per second squared.
    float maxGroundAcceleration = 30.0f;
    float maxAirAcceleration = 20.0f;
    float gravity = 20.0f;
    /// Fastest fall, units per second.
    float maxFallSpeed = 20.0f;

    /// Sides touched by the last move (CharacterCapsule::sides, above, below).
    int collisionFlags = 0;
    /// The velocity the last move achieved.
    math::Vec3 velocity{0.0f};
    /// Velocity taken over from a platform.
    math::Vec3 frameVelocity{0.0f};
    /// The last ground contact point, and the one before it.
    math::Vec3 hitPoint{0.0f};
    math::Vec3 lastHitPoint{std::numeric_limits<float>::infinity(), 0.0f, 0.0f};

    static void describe(RecordBuilder<CharacterMotorMovement>& t) {
        using M = CharacterMotorMovement;
        // The speed in a direction divides by these.
        auto positive = [](float speed) { return speed > 0.0f ? "" : "must be above 0"; };
        auto notNegative = [](float value) { return value >= 0.0f ? "" : "must be 0 or more"; };
        t.field("maxForwardSpeed", &M::maxForwardSpeed)
            .field("maxSidewaysSpeed", &M::maxSidewaysSpeed)
            .field("maxBackwardsSpeed", &M::maxBackwardsSpeed)
            .field("slopeSpeedMultiplier", &M::slopeSpeedMultiplier)
            .field("maxGroundAcceleration", &M::maxGroundAcceleration)
            .field("maxAirAcceleration", &M::maxAirAcceleration)
            .field("gravity", &M::gravity)
            .field("maxFallSpeed", &M::maxFallSpeed)
            .view("collisionFlags", &M::collisionFlags)
            .view("velocity", &M::velocity)
            .view("frameVelocity", &M::frameVelocity)
            .view("hitPoint", &M::hitPoint)
            .view("lastHitPoint", &M::lastHitPoint)
            .check("maxForwardSpeed", [=](const M& m) { return positive(m.maxForwardSpeed); })
            .check("maxSidewaysSpeed", [=](const M& m) { return positive(m.maxSidewaysSpeed); })
            .check("maxBackwardsSpeed", [=](const M& m) { return positive(m.maxBackwardsSpeed); })
            .check("maxGroundAcceleration", [=](const M& m) { return notNegative(m.maxGroundAcceleration); })
            .check("maxAirAcceleration", [=](const M& m) { return notNegative(m.maxAirAcceleration); });
    }
};

} // namespace hari::combat
