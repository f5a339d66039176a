/*
 * Fills a menu with one entry per configured level at start, then shows and hides that menu on
 * request. onStart either builds the entries or, with level selection off, destroys the panel and
 * its menu. Open and Close swap levelMenu with menuToHide, and Open takes the entry to focus from
 * the list built at start.
 */
#include "kits/menu/LevelSelectPanel.h"

#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "kits/menu/LevelItem.h"
#include "kits/menu/SoundPlayer.h"

namespace hari::kits {

// A panel switched off by onStart counts as absent as soon as its flag is set, even if the
// component can still be found.
LevelSelectPanel* LevelSelectPanel::on(const GameObject& object) {
    LevelSelectPanel* panel = object.getComponent<LevelSelectPanel>();
    return panel && !panel->removed ? panel : nullptr;
}

void LevelSelectPanel::onStart() {
    if (!enableLevelSelection) {
        removed = true;
        if (levelMenu)
            world().destroy(*levelMenu);
        world().destroy(*this);
        return;
    }
    buildItems();
}

void LevelSelectPanel::buildItems() {
    GameObject* parent = itemParent ? itemParent.get() : levelMenu.get();
    if (!itemTemplate || !parent) {
        log::error("LevelSelectPanel on '{}' needs an itemTemplate and a levelMenu", gameObject().id);
        return;
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelItemsConfiguration& level = levels[i];
        GameObject& item = world().instantiate(*itemTemplate, {}, {}, parent);
        // With the default step of (0, -60) and start of (0, 0), the third entry (i = 2) sits at
        // (0, -120).
        rectOf(item).anchoredPosition = firstItemPosition + itemStep * static_cast<float>(i);
        // Kept before the level item is checked, so an entry without one stays in the list and can
        // still receive the focus.
        items.emplace_back(&item);
        LevelItem* shown = item.getComponent<LevelItem>();
        if (!shown) {
            log::error("LevelSelectPanel: the item template has no level item");
            continue;
        }
        shown->setLevelItem(level.levelImage, static_cast<int>(i) + 1, level.levelName, level.hasSubLevel,
                            level.subLevelName, level.levelToLoad, level.isLocked);
    }
}

void LevelSelectPanel::playState(const std::string& state) {
    if (auto* animator = gameObject().getComponent<Animator>())
        animator->play(state);
}

void LevelSelectPanel::Open() {
    playState("LevelSelect_on");
    if (menuToHide)
        menuToHide->setActive(false);
    if (levelMenu)
        levelMenu->setActive(true);
    // The reference is tested as well as the list, since the first entry may have been destroyed
    // after it was built.
    if (!items.empty() && items.front())
        world().navigator.focus(items.front()->getComponentInChildren<Button>());
    if (SoundPlayer* sounds = SoundPlayer::instance(world()))
        sounds->Play("Click");
    else
        log::error("LevelSelectPanel: no SoundPlayer to play \"Click\"");
}

void LevelSelectPanel::Close() {
    playState("LevelSelect_off");
    if (levelMenu)
        levelMenu->setActive(false);
    if (menuToHide)
        menuToHide->setActive(true);
}

} // namespace hari::kits
