#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RecordBuilder.h"
#include "engine/core/Ref.h"
#include "game/combat/MovementTransferOnJump.h"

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

    static void describe(RecordBuilder<CharacterMotorMovingPlatform>& t) {
        using P = CharacterMotorMovingPlatform;
        t.field("enabled", &P::enabled)
            .field("movementTransfer", &P::movementTransfer)
            .view("hitPlatform", &P::hitPlatform)
            .view("activePlatform", &P::activePlatform)
            .view("activeLocalPoint", &P::activeLocalPoint)
            .view("activeGlobalPoint", &P::activeGlobalPoint)
            .view("activeLocalRotation", &P::activeLocalRotation)
            .view("activeGlobalRotation", &P::activeGlobalRotation)
            .view("lastMatrix", &P::lastMatrix)
            .view("platformVelocity", &P::platformVelocity)
            .view("newPlatform", &P::newPlatform);
    }
};

} // namespace hari::combat
