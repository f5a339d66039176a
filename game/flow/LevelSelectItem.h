#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kits/menu/LevelItem.h"

#include <string>

namespace hari::flow {

/// One entry of the level list: shows a level and opens it through the loading scene.
class LevelSelectItem final : public kits::LevelItem {
public:
    Ref<Image> LevelImage;
    Ref<Text> levelCount, levelName, levelSubName;
    Ref<GameObject> lockIcon;
    bool isLocked = false;
    /// Scene the entry opens.
    std::string levelToLoad;

    void setLevelItem(const AssetName<AssetKind::Sprite>& levelImg, int levelC, const std::string& levelNm,
                      bool hasSubName, const std::string& levelSubName, const std::string& levelToLoad,
                      bool locked) override;
    /// Fades into the loading scene with this level as its target, unless it is locked.
    void loadThisLevel();

    static void describe(TypeBuilder<LevelSelectItem>& t) {
        t.field("LevelImage", &LevelSelectItem::LevelImage)
            .field("levelCount", &LevelSelectItem::levelCount)
            .field("levelName", &LevelSelectItem::levelName)
            .field("levelSubName", &LevelSelectItem::levelSubName)
            .field("lockIcon", &LevelSelectItem::lockIcon)
            .field("isLocked", &LevelSelectItem::isLocked)
            .field("levelToLoad", &LevelSelectItem::levelToLoad)
            .operation("loadThisLevel", &LevelSelectItem::loadThisLevel);
    }
};

} // namespace hari::flow
