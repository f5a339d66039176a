#pragma once

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/progression/ExperienceBar.h"

#include <cmath>

namespace hari::progression {

/// The store keys of the player's level, experience and maxima, shared by every component that
/// saves or loads them.
inline constexpr const char* playerLevelKey = "PlayerLevel";
inline constexpr const char* playerExpKey = "PlayerExp";
inline constexpr const char* playerMaxHealthKey = "PlayerMaxHealth";
inline constexpr const char* playerMaxStaminaKey = "PlayerMaxStamina";

/// Writes `owner`'s level, maxima and experience (its whole points, kept in `playerExp`) to the
/// store and saves it: what the game controller and the level-up system both save.
template <typename Owner>
void savePlayerData(Owner& owner) {
    PreferenceStore& prefs = owner.world().prefs();
    prefs.setInt(playerLevelKey, owner.level);
    prefs.setInt(playerMaxHealthKey, owner.maxHealth);
    prefs.setInt(playerMaxStaminaKey, owner.maxStamina);
    owner.playerExp = storedWhole(owner.currentExp);
    prefs.setInt(playerExpKey, owner.playerExp);
    prefs.save();
    log::info("Player data saved!");
}

} // namespace hari::progression
