#include "game/wardrobe/ExperiencePrize.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/GameController.h"
#include "game/progression/PlayerData.h"

namespace hari::wardrobe {

// The prize counts towards Hari's level as well. A living game controller keeps the
// experience and writes it back as scenes change, so it takes the points; without one the
// store does, where the next controller reads them.
void ExperiencePrize::addToCharacter() {
    if (flow::GameController* controller = flow::GameController::instance()) {
        controller->GainExperience(amount);
        return;
    }
    PreferenceStore& store = world().prefs();
    if (!store.hasKey(progression::playerLevelKey))
        store.setInt(progression::playerLevelKey, 1);
    store.setInt(progression::playerExpKey, store.getInt(progression::playerExpKey) + amount);
}

void ExperiencePrize::onEnable() {
    PreferenceStore& store = world().prefs();
    store.setInt(prefs, store.getInt(prefs) + amount);
    addToCharacter();
    if (!label)
        label = gameObject().getComponent<Text>();
    if (!label) {
        log::error("ExperiencePrize on '{}': label is not set and the object has no Text", gameObject().id);
        return;
    }
    try {
        label->text = fmt::format(fmt::runtime(caption), amount);
    } catch (const fmt::format_error&) {
        log::error("ExperiencePrize on '{}': caption '{}' is not a format for the amount", gameObject().id, caption);
        label->text = caption;
    }
}

} // namespace hari::wardrobe
