#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordBuilder.h"
#include "engine/core/Ref.h"

namespace hari::combat {

/// One attack as both the player and the enemies perform it: what to spawn, where, and the
/// delays around the spawn. Scene files write it as a nested object:
/// {"attackPrefab": "@Slash", "attackPoint": "#hand", "preAttackDelay": 0.3, "maxCombo": 5}.
struct AttackSetting {
    /// The template of the hit volume spawned by each attack.
    Ref<GameObject> attackPrefab;
    /// Where the copy is placed, with its rotation.
    Ref<GameObject> attackPoint;
    /// Seconds from the attack animation to the spawn.
    float preAttackDelay = 0.3f;
    /// Seconds from the spawn to the end of the attack.
    float attackDelay = 0.5f;
    /// Extra seconds held after the last attack of a combo.
    float lastComboDelay = 0.3f;
    /// Attacks in one combo.
    int maxCombo = 5;

    static void describe(RecordBuilder<AttackSetting>& t) {
        auto notNegative = [](float seconds) { return seconds >= 0.0f ? "" : "must be 0 or more"; };
        t.field("attackPrefab", &AttackSetting::attackPrefab)
            .field("attackPoint", &AttackSetting::attackPoint)
            .field("preAttackDelay", &AttackSetting::preAttackDelay)
            .field("attackDelay", &AttackSetting::attackDelay)
            .field("lastComboDelay", &AttackSetting::lastComboDelay)
            .field("maxCombo", &AttackSetting::maxCombo)
            .check("preAttackDelay", [=](const AttackSetting& a) { return notNegative(a.preAttackDelay); })
            .check("attackDelay", [=](const AttackSetting& a) { return notNegative(a.attackDelay); })
            .check("lastComboDelay", [=](const AttackSetting& a) { return notNegative(a.lastComboDelay); })
            .check("maxCombo", [](const AttackSetting& a) { return a.maxCombo >= 1 ? "" : "must be at least 1"; });
    }
};

} // namespace hari::combat
