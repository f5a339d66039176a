#pragma once

#include "engine/core/Component.h"

namespace hari::combat {

/// Shows the trail of a weapon held somewhere under the player character only while an attack
/// runs. Needs a TrailRenderer on its own object and a PlayerController on the root object.
class WeaponTrail final : public Component {
public:
    /// Switches the trail to follow the controller's onAttack.
    void onUpdate() override;

private:
    bool reportedMissingParts = false;
};

} // namespace hari::combat
