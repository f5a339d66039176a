/*
 * Switches the panel from the trigger callbacks, judging by the tag of the collider's object, so
 * anything not tagged "Player" leaves it unchanged.
 */
#include "game/events/Dialog.h"

#include "engine/physics/Collider.h"
#include "game/shared/Switch.h"

namespace hari::events {

void Dialog::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "Player")
        shared::setActiveRequired(*this, "Canvas", Canvas, true);
}

void Dialog::onTriggerExit(Collider& other) {
    if (other.gameObject().tag == "Player")
        shared::setActiveRequired(*this, "Canvas", Canvas, false);
}

} // namespace hari::events
