/*
 * Heals the first visitor that is tagged Player and has a Status, then destroys the item.
 */
#include "game/combat/HealingItem.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/Status.h"

namespace hari::combat {

void HealingItem::onTriggerEnter(Collider& other) {
    GameObject& visitor = other.gameObject();
    if (used || visitor.tag != "Player")
        return;
    auto* status = visitor.getComponent<Status>();
    // Leaving before used is set keeps the item available for a later visitor.
    if (!status)
        return;
    status->Healing(amount);
    used = true;
    world().destroy(gameObject());
}

} // namespace hari::combat
