#pragma once

#include "engine/core/Math.h"
#include "engine/core/RecordBuilder.h"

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

    static void describe(RecordBuilder<CharacterMotorJumping>& t) {
        using J = CharacterMotorJumping;
        t.field("enabled", &J::enabled)
            .field("baseHeight", &J::baseHeight)
            .field("extraHeight", &J::extraHeight)
            .field("perpAmount", &J::perpAmount)
            .field("steepPerpAmount", &J::steepPerpAmount)
            .view("jumping", &J::jumping)
            .view("holdingJumpButton", &J::holdingJumpButton)
            .view("lastStartTime", &J::lastStartTime)
            .view("lastButtonDownTime", &J::lastButtonDownTime)
            .view("jumpDir", &J::jumpDir)
            .check("baseHeight", [](const J& j) { return j.baseHeight >= 0.0f ? "" : "must be 0 or more"; });
    }
};

} // namespace hari::combat
