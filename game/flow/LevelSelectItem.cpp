/*
 * Fills a level entry's widgets from the given data and keeps its scene and lock state, which a
 * later click uses to store the target and fade to the loading scene.
 */
#include "game/flow/LevelSelectItem.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/SceneHandshake.h"
#include "kits/menu/SceneFader.h"

namespace hari::flow {

void LevelSelectItem::setLevelItem(const AssetName<AssetKind::Sprite>& levelImg, int levelC, const std::string& levelNm,
                                   bool hasSubName, const std::string& subName, const std::string& scene, bool locked) {
    if (LevelImage)
        LevelImage->sprite = levelImg;
    if (levelCount)
        levelCount->text = std::to_string(levelC);
    if (levelName)
        levelName->text = levelNm;
    // An entry without a sub-name hides the label's object, so no old text shows.
    if (levelSubName) {
        if (hasSubName)
            levelSubName->text = subName;
        else
            levelSubName->gameObject().setActive(false);
    }
    levelToLoad = scene;
    isLocked = locked;
    if (lockIcon)
        lockIcon->setActive(locked);
}

void LevelSelectItem::loadThisLevel() {
    if (isLocked)
        return;
    // The target is stored before the fade starts, so it is ready when the loading scene opens.
    world().prefs().setString("sceneToLoad", levelToLoad);
    if (kits::SceneFader* fader = sceneFader(world(), "LevelSelectItem"))
        fader->FadeInto(loadingScene);
}

} // namespace hari::flow
