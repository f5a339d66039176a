#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <string>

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
};

} // namespace hari::combat

namespace hari {

/// Reads the record key by key, so a fault names its member ("preAttackDelay: ...").
template <>
struct FieldCodec<combat::AttackSetting> {
    /// Members left out keep their defaults; the record is kept only when it reads cleanly.
    static std::string read(const nlohmann::json& v, combat::AttackSetting& out, LoadContext& context);
    /// Every member, references as "#id" or "@Name".
    static nlohmann::json write(const combat::AttackSetting& v);
    /// Copies every member; an attack point inside the copied hierarchy points into the copy.
    static void copy(const combat::AttackSetting& from, combat::AttackSetting& to, const CloneMap& clones);
};

} // namespace hari
