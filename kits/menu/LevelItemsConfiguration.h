#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/RecordBuilder.h"

#include <string>

namespace hari::kits {

/// One selectable level of the level-select panel, in list order.
struct LevelItemsConfiguration {
    std::string levelName;
    bool hasSubLevel = false;
    std::string subLevelName;
    bool isLocked = false;
    /// Scene the level opens.
    std::string levelToLoad;
    AssetName<AssetKind::Sprite> levelImage;

    static void describe(RecordBuilder<LevelItemsConfiguration>& t) {
        using L = LevelItemsConfiguration;
        t.field("levelName", &L::levelName)
            .field("hasSubLevel", &L::hasSubLevel)
            .field("subLevelName", &L::subLevelName)
            .field("isLocked", &L::isLocked)
            .field("levelToLoad", &L::levelToLoad)
            .field("levelImage", &L::levelImage);
    }
};

} // namespace hari::kits
