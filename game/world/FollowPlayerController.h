#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::world {

/// Glues its object (a ridden vehicle) to the player while following, and shows the
/// moving-wheels model while a button is held, the still-wheels model otherwise.
class FollowPlayerController final : public Component {
public:
    /// The object followed.
    Ref<GameObject> player;
    /// Following switched on.
    bool isFollowing = false;
    /// Movement that counts as moving for CheckPlayerMovement, units.
    float movementThreshold = 0.1f;
    /// The still-wheels model.
    Ref<GameObject> staticWheel;
    /// The moving-wheels model.
    Ref<GameObject> movingWheel;
    /// Input button that selects the moving model.
    std::string buttonName = "Fire1";
    /// Player position seen at the last check.
    math::Vec3 lastPosition{0.0f};

    /// Remembers where the player starts.
    void onStart() override;
    /// While following: takes the player's place and turn, then picks the model by the button.
    void onUpdate() override;

    void StartFollowing() { isFollowing = true; }
    void StopFollowing() { isFollowing = false; }
    /// Shows the moving model and hides the still one, when both are set.
    void ActivateTargetObject();
    /// Shows the still model and hides the moving one, when both are set.
    void DeactivateTargetObject();
    /// Picks the model by how far the player went since the last check.
    void CheckPlayerMovement();

    static void describe(TypeBuilder<FollowPlayerController>& t) {
        t.field("player", &FollowPlayerController::player)
            .field("isFollowing", &FollowPlayerController::isFollowing)
            .field("movementThreshold", &FollowPlayerController::movementThreshold)
            .field("staticWheel", &FollowPlayerController::staticWheel)
            .field("movingWheel", &FollowPlayerController::movingWheel)
            .field("buttonName", &FollowPlayerController::buttonName)
            .field("lastPosition", &FollowPlayerController::lastPosition)
            .operation("StartFollowing", &FollowPlayerController::StartFollowing)
            .operation("StopFollowing", &FollowPlayerController::StopFollowing)
            .operation("ActivateTargetObject", &FollowPlayerController::ActivateTargetObject)
            .operation("DeactivateTargetObject", &FollowPlayerController::DeactivateTargetObject)
            .operation("CheckPlayerMovement", &FollowPlayerController::CheckPlayerMovement);
    }

private:
    void showMoving(bool moving);
};

} // namespace hari::world
