#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/MovementTransferOnJump.h"

#include <nlohmann/json.hpp>

#include <string>

namespace hari::combat {

/// How a character motor rides what it stands on, and the platform it rides. Scene files write
/// the settings as a nested object: {"enabled": true, "movementTransfer": "PermaTransfer"}.
struct CharacterMotorMovingPlatform {
    bool enabled = true;
    MovementTransferOnJump movementTransfer = MovementTransferOnJump::None;

    /// The object under the last move's ground contact.
    Ref<GameObject> hitPlatform;
    /// The object ridden.
    Ref<GameObject> activePlatform;
    /// The foot point on the platform, in its space and in the world, when last placed.
    math::Vec3 activeLocalPoint{0.0f};
    math::Vec3 activeGlobalPoint{0.0f};
    /// The character's rotation relative to the platform and in the world, when last placed.
    math::Quat activeLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    math::Quat activeGlobalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// The platform's local-to-world matrix at the last physics step.
    glm::mat4 lastMatrix{1.0f};
    /// Velocity of the foot point carried by the platform, units per second.
    math::Vec3 platformVelocity{0.0f};
    /// The platform was taken this step, so its velocity is not known yet.
    bool newPlatform = false;
};

} // namespace hari::combat

namespace hari {

/// Reads the settings key by key; the ridden platform is written to the dump only, and a copy
/// starts without it.
template <>
struct FieldCodec<combat::CharacterMotorMovingPlatform> {
    static std::string read(const nlohmann::json& v, combat::CharacterMotorMovingPlatform& out, LoadContext& context);
    static nlohmann::json write(const combat::CharacterMotorMovingPlatform& v);
    static void copy(const combat::CharacterMotorMovingPlatform& from, combat::CharacterMotorMovingPlatform& to,
                     const CloneMap&);
};

} // namespace hari
