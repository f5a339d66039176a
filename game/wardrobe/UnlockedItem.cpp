/*
 * Mirrors a stored unlock flag on a button and its lock icon, reading the store again at start and
 * on every update.
 */
#include "game/wardrobe/UnlockedItem.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace hari::wardrobe {

std::string unlockedKey(const std::string& item) { return "Unlocked_" + item; }

void UnlockedItem::onStart() {
    if (!gameObject().getComponent<Button>())
        log::error("UnlockedItem on '{}': the object has no Button to lock", gameObject().id);
    show();
}

void UnlockedItem::onUpdate() { show(); }

void UnlockedItem::show() {
    // Exactly 1 unlocks; an absent key reads as 0 and stays locked.
    const bool unlocked = world().prefs().getInt(unlockedKey(item)) == 1;
    if (Button* button = gameObject().getComponent<Button>())
        button->interactable = unlocked;
    // Touches the icon only when it disagrees with the flag.
    if (lockIcon && lockIcon->activeSelf() == unlocked)
        lockIcon->setActive(!unlocked);
}

} // namespace hari::wardrobe
