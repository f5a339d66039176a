#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace hari::kits {

/// The head-up display as the player chose it on the options screen: shown or hidden
/// ("toggleHud"), and in which layout ("HUD_name": "Classic", everything, or "Minimal", the
/// details left out).
class HudChoice final : public Component {
public:
    /// The display shown or hidden as a whole.
    Ref<GameObject> hud;
    /// The parts the minimal layout leaves out.
    std::vector<Ref<GameObject>> details;
    /// True while the display is hidden by the player's choice.
    bool hiding = false;

    /// Follows the keys, which the options screen changes while the game is paused.
    void onUpdate() override;

    static void describe(TypeBuilder<HudChoice>& t) {
        t.field("hud", &HudChoice::hud).field("details", &HudChoice::details);
    }
};

} // namespace hari::kits
