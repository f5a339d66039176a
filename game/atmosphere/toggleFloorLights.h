#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::atmosphere {

/// Swaps the floor lights when the player walks into its trigger volume; leaving it does not
/// swap them back.
class toggleFloorLights final : public Component {
public:
    /// Shown when the player enters; the scene must set it.
    Ref<GameObject> floorToActivate;
    /// Hidden when the player enters; the scene must set it.
    Ref<GameObject> floorToDeactivate;

    /// Shows one floor and hides the other when the entering collider is the player's.
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<toggleFloorLights>& t) {
        t.field("floorToActivate", &toggleFloorLights::floorToActivate)
            .field("floorToDeactivate", &toggleFloorLights::floorToDeactivate);
    }
};

} // namespace hari::atmosphere
