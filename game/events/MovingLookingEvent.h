#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/events/EventSetting.h"

#include <string>

namespace hari::events {

/// Moves its object toward a point or another object, by position or through its character
/// capsule, and turns it toward an object, until its flags are cleared. Event steps configure
/// it; on arrival it sends its message every frame and tells its step once.
class MovingLookingEvent final : public Component {
public:
    /// Point to move to; follows `destinationObject` each frame when that is set.
    math::Vec3 destinationPosition{0.0f};
    /// Object to move to (optional).
    Ref<GameObject> destinationObject;
    /// Units per second.
    float moveSpeed = 5.0f;
    /// Kept for scene authors; nothing reads it.
    math::Vec3 lookToRotation{0.0f};
    /// Object to turn toward; needed while `onLooking`.
    Ref<GameObject> lookAtObject;
    /// Share of the remaining turn made per second.
    float lookSpeed = 5.0f;
    /// Moving is on.
    bool onMoving = false;
    /// Turning toward `lookAtObject` is on.
    bool onLooking = false;
    /// Move through the object's CharacterCapsule instead of setting its position.
    bool useCharacterController = false;
    /// Turn about the vertical axis only.
    bool lockYAngle = false;
    /// Distance that counts as arrived.
    float reachDistance = 0.1f;
    /// Message sent to the own object on every frame of arrival; none when empty.
    std::string sendMsgWhenReact;
    /// Stop moving and turning on arrival.
    bool stopWhenReach = false;
    /// The step has been told of the arrival already.
    bool stopSending = false;
    /// The step to advance on arrival (optional).
    Ref<EventSetting> source;

    /// Turns, then moves, for one frame.
    void onUpdate() override;
    /// One frame of capsule movement toward `targeta`, or the arrival when within reach.
    void MoveTowardsTarget(const math::Vec3& targeta);

    static void describe(TypeBuilder<MovingLookingEvent>& t) {
        t.field("destinationPosition", &MovingLookingEvent::destinationPosition)
            .field("destinationObject", &MovingLookingEvent::destinationObject)
            .field("moveSpeed", &MovingLookingEvent::moveSpeed)
            .field("lookToRotation", &MovingLookingEvent::lookToRotation)
            .field("lookAtObject", &MovingLookingEvent::lookAtObject)
            .field("lookSpeed", &MovingLookingEvent::lookSpeed)
            .field("onMoving", &MovingLookingEvent::onMoving)
            .field("onLooking", &MovingLookingEvent::onLooking)
            .field("useCharacterController", &MovingLookingEvent::useCharacterController)
            .field("lockYAngle", &MovingLookingEvent::lockYAngle)
            .field("reachDistance", &MovingLookingEvent::reachDistance)
            .field("sendMsgWhenReact", &MovingLookingEvent::sendMsgWhenReact)
            .field("stopWhenReach", &MovingLookingEvent::stopWhenReach)
            .field("stopSending", &MovingLookingEvent::stopSending)
            .field("source", &MovingLookingEvent::source);
    }

private:
    void look();
    void moveByPosition();
    void moveByCapsule();
    void followDestination();
    void arrive();
};

} // namespace hari::events
