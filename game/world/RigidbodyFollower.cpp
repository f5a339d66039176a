/*
 * Each physics step drives the body toward a stopping point on the line to the player, at a speed
 * proportional to the distance left. The body is fetched at start, and each use checks it first.
 */
#include "game/world/RigidbodyFollower.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace hari::world {

void RigidbodyFollower::onStart() { rb = gameObject().getComponent<PhysicsBody>(); }

void RigidbodyFollower::onPhysicsStep() {
    // `hasBody` comes last, so a missing body is logged only while there is a player to follow.
    if (!shouldFollow || !player || !hasBody())
        return;
    const math::Vec3 own = gameObject().position();
    const math::Vec3 d = player->position() - own;
    const float length = glm::length(d);
    // With a distance of zero or more, this also keeps the division below from dividing by zero.
    if (length <= followDistance) {
        rb->velocity = math::Vec3(0.0f);
        return;
    }
    const math::Vec3 u = d / length;
    const math::Vec3 goal = player->position() - u * followDistance;
    // With a gain of 5 and the goal 2 units away along x, the x speed is 10; it falls as the gap
    // closes. The vertical speed is kept, so gravity still acts.
    rb->velocity = {followSpeed * (goal.x - own.x), rb->velocity.y, followSpeed * (goal.z - own.z)};
    rb->setRotation(math::slerp(rb->rotation(), math::lookRotation(u), Time::fixedDeltaTime * smoothRotationSpeed));
}

void RigidbodyFollower::StopFollowingPlayer() {
    shouldFollow = false;
    if (hasBody())
        rb->velocity = math::Vec3(0.0f);
}

bool RigidbodyFollower::hasBody() const {
    if (rb)
        return true;
    log::error("RigidbodyFollower on '{}': rb is not set; the object has no PhysicsBody", gameObject().name);
    return false;
}

} // namespace hari::world
