/*
 * Copies the controller's onAttack to the trail every frame. Both parts are looked up afresh each
 * time, so a weapon moved under another root follows that root's controller; missing parts are
 * logged once per component.
 */
#include "game/combat/WeaponTrail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TrailRenderer.h"
#include "game/combat/PlayerController.h"

namespace hari::combat {

void WeaponTrail::onUpdate() {
    GameObject& self = gameObject();
    auto* trail = self.getComponent<TrailRenderer>();
    const auto* controller = self.root().getComponent<PlayerController>();
    if (!trail || !controller) {
        if (!reportedMissingParts)
            log::error("WeaponTrail on '{}' needs a TrailRenderer on its object and a PlayerController on its root",
                       self.name);
        reportedMissingParts = true;
        return;
    }
    trail->setEnabled(controller->onAttack);
}

} // namespace hari::combat
