/*
 * Follows one enemy frame by frame and turns its defeat into a banner of measured gains. While the
 * enemy lives, each late update overwrites the snapshot in `before`; the first one that finds it
 * dead or gone sets `over`, which ends the watching for good. If it is seen dead, a routine
 * compares fresh holdings with that frozen snapshot until the banner's time runs out.
 */
#include "game/combat/EnemyHud.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "game/combat/Status.h"
#include "game/flow/GameController.h"

#include <cmath>
#include <fmt/format.h>

namespace hari::combat {

namespace {

const char* const braveryKey = "Bravery";
const char* const moneyKey = "Money";

} // namespace

void EnemyHud::onStart() {
    showPanel(false);
    if (banner && !bannerText)
        bannerText = banner->getComponent<Text>();
    if (banner)
        banner->setActive(false);
    // Names just the first reference that is unset. The component keeps running, so later code
    // tests these references again.
    if (!enemy || !banner || !bannerText)
        log::error("EnemyHud on '{}': {} is not set", gameObject().id,
                   !enemy ? "enemy" : (!banner ? "banner" : "bannerText"));
}

void EnemyHud::onAfterUpdate() {
    if (over)
        return;
    const Status* status = enemy ? enemy->gameObject().getComponent<Status>() : nullptr;
    if (status && !status->dead) {
        seenAlive = true;
        before = holdings();
        showPanel(fighting(*enemy));
        return;
    }
    showPanel(false);
    // An enemy not yet seen alive leaves `over` unset, so the watch goes on.
    if (!seenAlive)
        return;
    // Checked after the frame's updates: an enemy that dies is seen dead here before the end
    // of the frame destroys it. One that went without dying was not defeated.
    over = true;
    if (status && banner && bannerText)
        startRoutine(announce());
}

bool EnemyHud::fighting(const AiEnemy& foe) const {
    if (!foe.gameObject().activeInHierarchy())
        return false;
    const Status* status = foe.gameObject().getComponent<Status>();
    const bool hurt = status && status->health < status->maxHealth;
    // A wounded enemy counts as fighting even when it is idle.
    return hurt || (foe.followTarget && foe.followState != AIState::Idle);
}

void EnemyHud::showPanel(bool shown) {
    if (panel && panel->activeSelf() != shown)
        panel->setActive(shown);
}

EnemyHud::Gains EnemyHud::holdings() {
    Gains now;
    const PreferenceStore& prefs = world().prefs();
    now.bravery = prefs.getInt(braveryKey);
    now.money = prefs.getInt(moneyKey);
    // Counts experience across levels, so a level-up does not read as a loss: with maxExp 100,
    // level 2 with 90 gives 290, level 3 with 10 gives 310, a gain of 20.
    if (const flow::GameController* controller = flow::GameController::instance())
        now.exp = controller->level * static_cast<double>(controller->maxExp) + controller->currentExp;
    return now;
}

std::string EnemyHud::defeatLine(const std::string& name, int bravery, int exp, int money) {
    std::string gains;
    const auto add = [&](const char* what, int amount) {
        // The sign is always printed: 2, 0 and -5 give " Bravery +2, Money -5".
        if (amount != 0)
            gains += fmt::format("{}{} {:+d}", gains.empty() ? " " : ", ", what, amount);
    };
    add("Bravery", bravery);
    add("EXP", exp);
    add("Money", money);
    return name + " defeated!" + gains;
}

Routine EnemyHud::announce() {
    banner->setActive(true);
    const double until = world().time.unscaledTime + bannerSeconds;
    // The rewards land a moment after the death (the remains pay them), so the words follow
    // what has arrived until the banner goes.
    while (banner && bannerText && world().time.unscaledTime < until) {
        // The references are tested again after each wait, since either may go while the banner is
        // up.
        const Gains now = holdings();
        bannerText->text = defeatLine(enemyName, now.bravery - before.bravery,
                                      static_cast<int>(std::lround(now.exp - before.exp)), now.money - before.money);
        co_await nextFrame();
    }
    if (banner)
        banner->setActive(false);
}

} // namespace hari::combat
