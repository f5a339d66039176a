/*
 * Casts a short ray forward to find an object tagged as an event, both to decide on the prompt and
 * to start the event. A key press casts its own ray instead of relying on `showUi`, which still
 * holds the previous frame's result at that point.
 */
#include "game/events/PlayerActivateEvent.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Gui.h"
#include "engine/ui/ScreenRect.h"

namespace hari::events {

void PlayerActivateEvent::onStart() {
    if (!player)
        player = &gameObject().root();
}

void PlayerActivateEvent::onUpdate() {
    if (EventActivator::globalFreeze)
        return;
    if (world().input.getButtonDown(triggerKey))
        ActivateEvent();
    showUi = eventInFront() != nullptr;
}

void PlayerActivateEvent::onGui(Gui& gui) {
    // `showUi` keeps its last value while updates are frozen, so the freeze has to be tested here
    // too.
    if (!showUi || EventActivator::globalFreeze)
        return;
    // Half the 100 width is taken off the middle to centre the label: a 1280 wide screen gives 590
    // to 690.
    const ScreenRect rect{static_cast<float>(gui.screenWidth / 2 - 50), static_cast<float>(gui.screenHeight - 65),
                          100.0f, 50.0f};
    gui.label(rect, "[" + triggerKey + "] Check", textStyle);
}

void PlayerActivateEvent::ActivateEvent() {
    GameObject* found = eventInFront();
    if (!found)
        return;
    auto* activator = found->getComponent<EventActivator>();
    if (!activator) {
        log::warning("'{}' is tagged TriggerEvent but has no EventActivator", found->name);
        return;
    }
    // Events with any other start condition ignore the key.
    if (activator->startCondition == StartConditions::KeyTrigger)
        activator->ActivateEvent();
}

GameObject* PlayerActivateEvent::eventInFront() const {
    const GameObject& self = gameObject();
    const auto hit = world().physics().raycast(self.position(), self.forward(), checkDistance);
    return hit && hit->tag() == "TriggerEvent" ? hit->gameObject : nullptr;
}

} // namespace hari::events
