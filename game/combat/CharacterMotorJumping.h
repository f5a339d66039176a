#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <string>

namespace hari::combat {

/// Jump settings of a character motor, and the state of the current jump. Scene files write
/// the settings as a nested object: {"baseHeight": 1, "extraHeight": 4.1}.
struct CharacterMotorJumping {
    bool enabled = true;
    /// Height of a tap jump, units.
    float baseHeight = 1.0f;
    /// Extra height while the button is held, units.
    float extraHeight = 4.1f;
    /// How far the jump direction leans from straight up toward the ground normal, 0..1, on
    /// walkable and on too-steep ground.
    float perpAmount = 0.0f;
    float steepPerpAmount = 0.5f;

    /// From take-off to landing.
    bool jumping = false;
    /// The held phase of the jump is on.
    bool holdingJumpButton = false;
    /// Game time of the take-off.
    float lastStartTime = 0.0f;
    /// Game time the button went down; -100 while it is up.
    float lastButtonDownTime = -100.0f;
    /// Direction of the current jump.
    math::Vec3 jumpDir{0.0f, 1.0f, 0.0f};
};

} // namespace hari::combat

namespace hari {

/// Reads the settings key by key; the jump state is written to the dump only, and a copy
/// starts without it.
template <>
struct FieldCodec<combat::CharacterMotorJumping> {
    static std::string read(const nlohmann::json& v, combat::CharacterMotorJumping& out, LoadContext& context);
    static nlohmann::json write(const combat::CharacterMotorJumping& v);
    static void copy(const combat::CharacterMotorJumping& from, combat::CharacterMotorJumping& to, const CloneMap&);
};

} // namespace hari
