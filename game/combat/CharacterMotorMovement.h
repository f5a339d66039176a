#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>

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
};

} // namespace hari::combat

namespace hari {

/// Reads the settings key by key; the run-time members are written to the dump only, and a
/// copy starts without them.
template <>
struct FieldCodec<combat::CharacterMotorMovement> {
    static std::string read(const nlohmann::json& v, combat::CharacterMotorMovement& out, LoadContext& context);
    static nlohmann::json write(const combat::CharacterMotorMovement& v);
    static void copy(const combat::CharacterMotorMovement& from, combat::CharacterMotorMovement& to, const CloneMap&);
};

} // namespace hari
