/*
 * Copies the player's position and rotation onto its own object while following, and switches a
 * pair of wheel models. The button, the direct operations and the distance check all end in
 * showMoving, which gives the two models opposite states.
 */
#include "game/world/FollowPlayerController.h"

#include "engine/World.h"

namespace hari::world {

void FollowPlayerController::onStart() {
    if (player)
        lastPosition = player->position();
}

void FollowPlayerController::onUpdate() {
    if (!isFollowing || !player)
        return;
    GameObject& self = gameObject();
    self.setPosition(player->position());
    self.setRotation(player->rotation());
    // Runs on each followed frame, so it replaces a model picked by the other operations.
    showMoving(world().input.getButton(buttonName));
}

void FollowPlayerController::ActivateTargetObject() { showMoving(true); }

void FollowPlayerController::DeactivateTargetObject() { showMoving(false); }

void FollowPlayerController::CheckPlayerMovement() {
    if (!staticWheel || !movingWheel || !player)
        return;
    const math::Vec3 now = player->position();
    // Distance counts from the previous call: with a threshold of 0.1, a move of 0.3 shows the
    // moving model and one of 0.05 the still one.
    showMoving(glm::distance(lastPosition, now) > movementThreshold);
    lastPosition = now;
}

void FollowPlayerController::showMoving(bool moving) {
    if (!staticWheel || !movingWheel)
        return;
    movingWheel->setActive(moving);
    staticWheel->setActive(!moving);
}

} // namespace hari::world
