#include "game/progression/LevelUpSystem.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "game/progression/ExperienceBar.h"
#include "game/progression/PlayerData.h"

#include <string>

namespace hari::progression {

void LevelUpSystem::onStart() {
    LoadPlayerData();
    if (!resetBar(*this))
        return;
    showExp(expText, currentExp, true);
}

void LevelUpSystem::GainExperience(int amount) { gainExperience(*this, amount); }

void LevelUpSystem::CheckLevelUp() { checkLevelUp(*this); }

void LevelUpSystem::LevelUp() { levelUps(1); }

void LevelUpSystem::levelUps(int count) {
    level = levelsAbove(level, count);
    logLevelUps(count, level);
    if (!shared::requireRef(*this, "expSlider", expSlider))
        return;
    expSlider->setValue(currentExp);
    showExp(expText, currentExp, false);
    SavePlayerData();
    if (!shared::requireRef(*this, "lvText", lvText))
        return;
    lvText->text = std::to_string(level);
}

void LevelUpSystem::SavePlayerData() { savePlayerData(*this); }

void LevelUpSystem::LoadPlayerData() {
    const PreferenceStore& prefs = world().prefs();
    if (!prefs.hasKey(playerLevelKey)) {
        log::info("No saved data found, starting with default values.");
        return;
    }
    level = prefs.getInt(playerLevelKey);
    playerExp = prefs.getInt(playerExpKey);
    currentExp = static_cast<float>(playerExp);
    if (!shared::requireRef(*this, "lvText", lvText))
        return;
    lvText->text = std::to_string(level);
}

} // namespace hari::progression
