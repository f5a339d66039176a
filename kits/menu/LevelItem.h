#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"

#include <string>

namespace hari::kits {

/// What the level-select panel needs of the entries it builds: the game's own level item
/// shows and loads one level.
class LevelItem : public Component {
public:
    /// Shows one level: its picture, its number in the list, its name and optional sub-name,
    /// the scene it opens and whether it is locked.
    virtual void setLevelItem(const AssetName<AssetKind::Sprite>& levelImg, int levelC, const std::string& levelNm,
                              bool hasSubName, const std::string& levelSubName, const std::string& levelToLoad,
                              bool locked) = 0;
};

} // namespace hari::kits
