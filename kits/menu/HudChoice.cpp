#include "kits/menu/HudChoice.h"

#include "engine/World.h"
#include "kits/menu/StoredOptions.h"

namespace hari::kits {

namespace {

void show(GameObject* object, bool on) {
    if (object && object->activeSelf() != on)
        object->setActive(on);
}

} // namespace

void HudChoice::onUpdate() {
    World& w = world();
    // The game scene switches its interface on as it starts; the choice wins after that.
    // It shows again only what it hid itself: the game hides the display too (at game over).
    if (!hudShown(w)) {
        hiding = hiding || (hud && hud->activeSelf());
        show(hud.get(), false);
    } else if (hiding) {
        hiding = false;
        show(hud.get(), true);
    }
    const bool minimal = hudLayout(w) == minimalHud;
    for (const Ref<GameObject>& detail : details)
        show(detail.get(), !minimal);
}

} // namespace hari::kits
