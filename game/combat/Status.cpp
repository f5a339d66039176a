/*
 * Keeps health within its bounds and runs flinch and death. Lost health, a maximum pushed below
 * zero and a direct call all end in Death, where the dead flag lets only the first call act.
 */
#include "game/combat/Status.h"

#include "engine/World.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace hari::combat {

namespace {

constexpr float flinchSeconds = 0.2f;

// Health arithmetic in 64 bits: amounts come from scene data and messages, so a sum must
// not overflow before it is clamped.
int clampToInt(std::int64_t value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

} // namespace

void Status::onStart() {
    if (!animator)
        animator = gameObject().getComponent<Animator>();
}

void Status::onDisable() {
    if (!gameObject().activeInHierarchy())
        flinch = false;
}

void Status::OnDamage(int dmg) {
    // A dmg of 0 or less still costs 1: health 10 with dmg -5 leaves 9.
    health = clampToInt(std::int64_t(health) - std::max(dmg, 1));
    if (health > 0)
        return;
    health = 0;
    Death();
}

void Status::Healing(int amount) {
    health = clampToInt(std::min<std::int64_t>(std::int64_t(health) + amount, maxHealth));
}

void Status::Flinch() {
    if (flinch)
        return;
    if (animator)
        animator->setTrigger("Hurt");
    startRoutine(KnockBack());
}

void Status::Death() {
    if (dead)
        return;
    // Set before the spawn and the destroy, so a further call meanwhile returns early.
    dead = true;
    GameObject& self = gameObject();
    if (deadPrefab)
        world().instantiate(*deadPrefab, self.position(), self.rotation());
    else
        log::info("This Character didn't have dead prefab");
    world().destroy(self);
}

void Status::DamagePercent(int amount) {
    maxHealth = clampToInt(std::int64_t(maxHealth) - amount);
    // A maximum of exactly 0 does not kill: 10 less 10 returns here, 10 less 11 goes on to Death.
    if (maxHealth >= 0)
        return;
    maxHealth = 0;
    Death();
}

Routine Status::KnockBack() {
    flinch = true;
    co_await seconds(flinchSeconds);
    flinch = false;
}

} // namespace hari::combat
