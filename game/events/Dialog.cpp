/*
 * Shows Canvas when a collider tagged "Player" enters the trigger and hides it when one leaves;
 * other colliders change nothing.
 */
#include "game/events/Dialog.h"

#include "engine/physics/Collider.h"
#include "game/progress/Switch.h"

namespace hari::events {

void Dialog::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "Player")
        progress::setActiveRequired(*this, "Canvas", Canvas, true);
}

void Dialog::onTriggerExit(Collider& other) {
    if (other.gameObject().tag == "Player")
        progress::setActiveRequired(*this, "Canvas", Canvas, false);
}

} // namespace hari::events
