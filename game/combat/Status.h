#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::combat {

/// Health, attack value and the flags the controllers read, for every fighting character.
class Status final : public Component {
public:
    /// Receives the trigger "Hurt"; the own one when the scene leaves it empty.
    Ref<Animator> animator;
    /// Added to the damage of every hit volume this character spawns.
    int attack = 5;
    /// Kept with the character; damage does not depend on it.
    int defense = 3;
    /// Upper bound of health.
    int maxHealth = 100;
    /// 0 … maxHealth, except after DamagePercent lowered the maximum below it.
    int health = 100;
    /// Kept with the character; nothing reads it.
    int freezeGlobalBoolId = 1;
    /// Template spawned where the character dies; optional.
    Ref<GameObject> deadPrefab;
    /// Set once, at death.
    bool dead = false;
    /// Set by the scene; the controllers take no action while it holds.
    bool freeze = false;
    /// True for 0.2 s after a flinch.
    bool flinch = false;

    /// Takes the own animator when none is set.
    void onStart() override;
    /// A flinch cut short by deactivation ends with it, so the character is not left flinching.
    void onDisable() override;

    /// Takes max(dmg, 1) health; the hit that brings it to 0 kills.
    void OnDamage(int dmg);
    /// Restores health up to maxHealth.
    void Healing(int amount);
    /// Fires "Hurt" and starts KnockBack, unless a flinch is already running.
    void Flinch();
    /// Spawns deadPrefab and destroys the character, once.
    void Death();
    /// Lowers maxHealth (not health) by an absolute amount; below 0 it kills.
    void DamagePercent(int amount);
    /// The 0.2 s flinch pulse.
    Routine KnockBack();

    static void describe(TypeBuilder<Status>& t) {
        t.field("animator", &Status::animator)
            .field("attack", &Status::attack)
            .field("defense", &Status::defense)
            .field("maxHealth", &Status::maxHealth)
            .field("health", &Status::health)
            .field("freezeGlobalBoolId", &Status::freezeGlobalBoolId)
            .field("deadPrefab", &Status::deadPrefab)
            .field("dead", &Status::dead)
            .field("freeze", &Status::freeze)
            .field("flinch", &Status::flinch)
            .check("maxHealth", [](const Status& s) { return s.maxHealth >= 0 ? "" : "must be 0 or more"; })
            .check("health",
                   [](const Status& s) {
                       return s.health >= 0 && s.health <= s.maxHealth ? "" : "must be between 0 and maxHealth";
                   })
            .operation("OnDamage", &Status::OnDamage)
            .operation("Healing", &Status::Healing)
            .operation("Flinch", &Status::Flinch)
            .operation("Death", &Status::Death)
            .operation("DamagePercent", &Status::DamagePercent)
            .operation("KnockBack", &Status::KnockBack);
    }
};

} // namespace hari::combat
