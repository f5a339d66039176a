#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace hari::progression {

/// The levelled experience bar: every full bar raises the level by one and carries the rest
/// over, and each level-up stores level, experience and the maxima.
class LevelUpSystem final : public Component {
public:
    int level = 1;
    /// Stored as "PlayerMaxHealth" and "PlayerMaxStamina"; a level-up leaves them as they are.
    int maxHealth = 100;
    int maxStamina = 100;
    /// Shows the level.
    Ref<Text> lvText;
    /// Experience as last read from or written to the store.
    int playerExp = 0;
    /// The experience bar.
    Ref<Slider> expSlider;
    /// Experience inside the current level.
    float currentExp = 0.0f;
    /// Experience per level, the same for every level.
    float maxExp = 100.0f;
    /// Points per second of the extra fill a gain that leaves the bar short adds.
    float expGainRate = 1.0f;
    /// Shows "EXP: " and the experience (optional).
    Ref<Text> expText;

    /// Loads the stored level and experience and sets the bar and its text.
    void onStart() override;

    /// Adds `amount` points and levels up for every full bar.
    void GainExperience(int amount);
    void CheckLevelUp();
    void LevelUp();
    /// `count` level-ups in one go: the level, one line, the bar and one save.
    void levelUps(int count);
    void SavePlayerData();
    void LoadPlayerData();

    static void describe(TypeBuilder<LevelUpSystem>& t) {
        t.field("level", &LevelUpSystem::level)
            .field("maxHealth", &LevelUpSystem::maxHealth)
            .field("maxStamina", &LevelUpSystem::maxStamina)
            .field("lvText", &LevelUpSystem::lvText)
            .field("playerExp", &LevelUpSystem::playerExp)
            .field("expSlider", &LevelUpSystem::expSlider)
            .field("currentExp", &LevelUpSystem::currentExp)
            .field("maxExp", &LevelUpSystem::maxExp)
            .field("expGainRate", &LevelUpSystem::expGainRate)
            .field("expText", &LevelUpSystem::expText)
            .check("maxExp", [](const LevelUpSystem& s) { return s.maxExp > 0.0f ? "" : "must be above 0"; })
            .operation("GainExperience", &LevelUpSystem::GainExperience)
            .operation("CheckLevelUp", &LevelUpSystem::CheckLevelUp)
            .operation("LevelUp", &LevelUpSystem::LevelUp)
            .operation("SavePlayerData", &LevelUpSystem::SavePlayerData)
            .operation("LoadPlayerData", &LevelUpSystem::LoadPlayerData);
    }
};

} // namespace hari::progression
