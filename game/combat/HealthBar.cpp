/*
 * Follows the player's health with a bar that moves a little each frame, and destroys itself when
 * there is no player, including when the search at start finds none.
 */
#include "game/combat/HealthBar.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "game/combat/Status.h"

#include <algorithm>

namespace hari::combat {

void HealthBar::onStart() {
    if (!player)
        player = world().findWithTag("Player");
}

void HealthBar::onUpdate() {
    if (!player) {
        world().destroy(gameObject());
        return;
    }
    auto* status = player->getComponent<Status>();
    if (!status || !hpBar) {
        reportOnce(status ? "hpBar is not set" : "the player has no Status");
        return;
    }
    // The casts give a float division: 50 of 200 is 0.25.
    const float target = static_cast<float>(status->health) / static_cast<float>(status->maxHealth);
    const float step = world().time.unscaledDeltaTime;
    const float fill = hpBar->fillAmount();
    // The clamp prevents overshoot: from 0.49 toward 0.5, a step of 0.02 stops at 0.5.
    if (fill < target)
        hpBar->setFillAmount(std::min(fill + step, target));
    else if (fill > target)
        hpBar->setFillAmount(std::max(fill - step, target));
}

// Both faults share one flag, so only the first is logged.
void HealthBar::reportOnce(const char* fault) {
    if (!reported)
        log::error("HealthBar on '{}': {}", gameObject().id, fault);
    reported = true;
}

} // namespace hari::combat
