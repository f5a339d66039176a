/*
 * Turns the object first and then moves it by one of two paths, direct position or capsule. Both
 * paths refresh the destination from the followed object and end in `arrive()`, which clears the
 * flags, sends the message and advances the event step. As long as moving stays on within reach,
 * `arrive()` runs again each frame, and `stopSending` keeps the step from advancing twice.
 */
#include "game/events/MovingLookingEvent.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/events/MoveTowards.h"

#include <glm/geometric.hpp>

namespace hari::events {

namespace {

/// Below this length a direction to the target is taken as none.
constexpr float noDirection = 0.00001f;

} // namespace

void MovingLookingEvent::onUpdate() {
    if (onLooking)
        look();
    if (onMoving && !useCharacterController)
        moveByPosition();
    if (onMoving && useCharacterController)
        moveByCapsule();
}

void MovingLookingEvent::MoveTowardsTarget(const math::Vec3& targeta) {
    CharacterCapsule* capsule = gameObject().getComponent<CharacterCapsule>();
    if (!capsule) {
        log::error("MovingLookingEvent on '{}' moves through a CharacterCapsule but has none; moving stops",
                   gameObject().name);
        onMoving = false;
        return;
    }
    const math::Vec3 dir = targeta - gameObject().position();
    const float dist = glm::length(dir);
    // Arrival takes the place of this frame's move, so the capsule stays where it came within
    // reach.
    if (dist <= reachDistance) {
        arrive();
        return;
    }
    const math::Vec3 heading = dist > noDirection ? dir / dist : math::Vec3(0.0f);
    capsule->move(heading * moveSpeed * world().time.deltaTime);
}

void MovingLookingEvent::look() {
    if (!lookAtObject) {
        log::error("MovingLookingEvent on '{}' turns toward no lookAtObject; turning stops", gameObject().name);
        onLooking = false;
        return;
    }
    GameObject& self = gameObject();
    math::Vec3 d = lookAtObject->position() - self.position();
    if (lockYAngle)
        d.y = 0.0f;
    // No direction can be taken from a zero vector; with the level lock this also happens when the
    // target is straight above or below.
    if (d == math::Vec3(0.0f))
        return;
    // A share of the remaining angle, so the turn slows as it closes: speed 5 over 0.02 s gives
    // 0.1, which turns 9 of 90 degrees, then 8.1 of the remaining 81.
    const float share = world().time.deltaTime * lookSpeed;
    self.setRotation(math::slerp(self.rotation(), math::lookRotation(d), share));
}

void MovingLookingEvent::moveByPosition() {
    followDestination();
    GameObject& self = gameObject();
    // Measured before the move, so the arrival is seen on the frame after the object lands.
    const float dist = glm::distance(self.position(), destinationPosition);
    if (dist >= reachDistance)
        self.setPosition(moveTowards(self.position(), destinationPosition, moveSpeed * world().time.deltaTime));
    if (dist <= reachDistance)
        arrive();
}

void MovingLookingEvent::moveByCapsule() {
    followDestination();
    MoveTowardsTarget(destinationPosition);
}

void MovingLookingEvent::followDestination() {
    // The point is copied, so the last known position remains the destination once the reference
    // is empty.
    if (destinationObject)
        destinationPosition = destinationObject->position();
}

void MovingLookingEvent::arrive() {
    if (stopWhenReach) {
        onMoving = false;
        onLooking = false;
    }
    if (!sendMsgWhenReact.empty())
        world().sendMessage(gameObject(), MessageId(sendMsgWhenReact));
    // The latch is set before the call because `NextEvent` runs the next step, which may set up
    // this same mover; setting it afterwards would overwrite that step's value.
    if (source && !stopSending) {
        stopSending = true;
        source->NextEvent();
    }
}

} // namespace hari::events
