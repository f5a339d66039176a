#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace hari::combat {

/// A screen bar that slides toward the player's health fraction at one full bar per real
/// second, paused game or not, and removes itself once the player is gone.
class HealthBar final : public Component {
public:
    /// The bar; its fill amount shows the health.
    Ref<Image> hpBar;
    /// The player; found by the tag "Player" when the scene leaves it empty.
    Ref<GameObject> player;

    /// Finds the player when none is set.
    void onStart() override;
    /// Slides the fill toward health / maxHealth.
    void onUpdate() override;

    static void describe(TypeBuilder<HealthBar>& t) {
        t.field("hpBar", &HealthBar::hpBar).field("player", &HealthBar::player);
    }

private:
    /// Logs a set-up fault once rather than every frame.
    void reportOnce(const char* fault);

    bool reported = false;
};

} // namespace hari::combat
