#include "game/wardrobe/ExperiencePrize.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hari::wardrobe {

void ExperiencePrize::onEnable() {
    PreferenceStore& store = world().prefs();
    store.setInt(prefs, store.getInt(prefs) + amount);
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
