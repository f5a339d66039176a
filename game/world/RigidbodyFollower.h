#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsBody.h"

namespace hari::world {

/// Drives the physics body of its object after the player, stopping `followDistance` short of
/// it and turning to face the way it runs.
class RigidbodyFollower final : public Component {
public:
    /// The object run after.
    Ref<GameObject> player;
    /// Gain from distance error to velocity, per second.
    float followSpeed = 5.0f;
    /// Distance kept to the player, units.
    float followDistance = 0.1f;
    /// Turning rate, per second.
    float smoothRotationSpeed = 10.0f;
    /// The body driven, taken from its own object when it starts.
    Ref<PhysicsBody> rb;
    /// Following switched on.
    bool shouldFollow = false;

    /// Takes the body of its own object.
    void onStart() override;
    /// While following, sets the body's velocity and turn toward the player.
    void onPhysicsStep() override;

    void FollowPlayer() { shouldFollow = true; }
    /// Stops following and halts the body.
    void StopFollowingPlayer();

    static void describe(TypeBuilder<RigidbodyFollower>& t) {
        t.field("player", &RigidbodyFollower::player)
            .field("followSpeed", &RigidbodyFollower::followSpeed)
            .field("followDistance", &RigidbodyFollower::followDistance)
            .field("smoothRotationSpeed", &RigidbodyFollower::smoothRotationSpeed)
            .field("rb", &RigidbodyFollower::rb)
            .field("shouldFollow", &RigidbodyFollower::shouldFollow)
            .operation("FollowPlayer", &RigidbodyFollower::FollowPlayer)
            .operation("StopFollowingPlayer", &RigidbodyFollower::StopFollowingPlayer);
    }

private:
    /// True when the body is there; logs the missing reference otherwise.
    bool hasBody() const;
};

} // namespace hari::world
