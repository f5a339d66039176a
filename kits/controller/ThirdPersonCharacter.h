#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::kits {

class PlayerSupervisor;

/// The player character of the third-person controller package: its maxima, and the death
/// it reports to the supervisor that looks after it. A character whose object is destroyed
/// during play (not by a scene change) has died too.
class ThirdPersonCharacter final : public Component {
public:
    /// The character's maximum health.
    int maxHealth = 100;
    /// The character's maximum stamina.
    float maxStamina = 100.0f;
    /// Set once, at death.
    bool isDead = false;
    /// Told of the death; set by the supervisor that found this character.
    Ref<PlayerSupervisor> supervisor;

    /// Dies, once: the body stays where it is.
    void Die();
    /// Losing the object in play is a death; losing it with its scene is not.
    void onDestroy() override;

    static void describe(TypeBuilder<ThirdPersonCharacter>& t) {
        t.field("maxHealth", &ThirdPersonCharacter::maxHealth)
            .field("maxStamina", &ThirdPersonCharacter::maxStamina)
            .field("isDead", &ThirdPersonCharacter::isDead)
            .operation("Die", &ThirdPersonCharacter::Die);
    }
};

} // namespace hari::kits
