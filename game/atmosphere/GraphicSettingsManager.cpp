/*
 * Turns a quality level into a platform preset. The player's choice passes through the stored
 * prefs: the setters only write it, and the preset changes when the stored level is applied. Free
 * functions do the work, so start-up code can use them without a component.
 */
#include "game/atmosphere/GraphicSettingsManager.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <string>

namespace hari::atmosphere {

namespace {

constexpr const char* qualityKey = "QualityLevel";

std::string levelName(int level) {
    const auto& names = EnumNames<GraphicSettingsManager::QualityLevel>::names;
    // A level outside the enum has no name and is logged as its number.
    if (level >= 0 && level < static_cast<int>(names.size()))
        return std::string(names[static_cast<std::size_t>(level)]);
    return std::to_string(level);
}

} // namespace

int presetIndexFor(int level) {
    using L = GraphicSettingsManager::QualityLevel;
    // Level and preset index differ: Medium is level 2 but preset 0. The enum has a fixed
    // underlying type, so casting any int is well defined, and unlisted values reach the return
    // below.
    switch (static_cast<L>(level)) {
    case L::VeryLow: return 1;
    case L::Low: return 2;
    case L::Medium: return 0;
    case L::High: return 3;
    case L::VeryHigh: return 4;
    case L::Ultra: return 5;
    }
    return 0;
}

void setQualityLevel(World& world, int level) {
    world.quality.setQualityLevel(presetIndexFor(level));
    log::info("Quality Level set to: {}", levelName(level));
}

void applyStoredQuality(World& world) { setQualityLevel(world, world.prefs().getInt(qualityKey, 0)); }

void applyStartupQuality(World& world, std::optional<int> requested) {
    // The requested value is already a preset index, so it skips presetIndexFor. A stored level
    // takes precedence over it.
    if (requested && !world.prefs().hasKey(qualityKey))
        world.quality.setQualityLevel(*requested);
    else
        applyStoredQuality(world);
}

void GraphicSettingsManager::SetLow() { world().prefs().setInt(qualityKey, storedLow); }

void GraphicSettingsManager::SetMed() { world().prefs().setInt(qualityKey, storedMedium); }

void GraphicSettingsManager::SetHigh() { world().prefs().setInt(qualityKey, storedHigh); }

void GraphicSettingsManager::ApplySettings() { applyStoredQuality(world()); }

void GraphicSettingsManager::Appli() {
    if (GraphicSettingsManager* manager = gameObject().getComponent<GraphicSettingsManager>())
        manager->ApplySettings();
}

void GraphicSettingsManager::SetQualityLevel(int level) { setQualityLevel(world(), level); }

} // namespace hari::atmosphere
