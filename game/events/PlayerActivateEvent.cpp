#include "game/events/PlayerActivateEvent.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/ScreenRect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/ui/Gui.h"
#include "game/events/EventFreeze.h"

#include <algorithm>

namespace hari::events {

void PlayerActivateEvent::onStart() {
    if (!player)
        player = &gameObject().root();
}

void PlayerActivateEvent::onUpdate() {
    if (EventFreeze::of(world()).active())
        return;
    if (world().input.getButtonDown(triggerKey))
        ActivateEvent();
    inReach = eventInFront();
    showUi = static_cast<bool>(inReach);
}

void PlayerActivateEvent::onGui(Gui& gui) {
    if (!showUi || EventFreeze::of(world()).active())
        return;
    gui.label(promptRect(gui), "[" + triggerKey + "] Check", textStyle);
}

ScreenRect PlayerActivateEvent::promptRect(const Gui& gui) const {
    constexpr float width = 100.0f, height = 50.0f;
    // A fixed spot at the bottom of the screen leaves the player guessing which thing it
    // means; half a metre above the thing's centre it reads as the thing's own label.
    constexpr float above = 0.5f;
    if (const Camera* camera = world().mainCamera(); camera && inReach) {
        const math::Vec3 spot = inReach->position() + math::Vec3(0.0f, above, 0.0f);
        if (const auto at = worldToScreen(*camera, spot, gui.screenWidth, gui.screenHeight)) {
            const float x = std::clamp(at->x - width / 2.0f, 0.0f, static_cast<float>(gui.screenWidth) - width);
            const float y = std::clamp(at->y - height, 0.0f, static_cast<float>(gui.screenHeight) - height);
            return {x, y, width, height};
        }
    }
    // Whole pixels, as the prompt has always been placed.
    const int left = gui.screenWidth / 2 - 50;
    return {static_cast<float>(left), static_cast<float>(gui.screenHeight - 65), width, height};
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
    const PhysicsWorld& physics = world().physics();
    const auto hit = physics.raycast(self.position(), self.forward(), checkDistance);
    if (hit && hit->tag() == "TriggerEvent")
        return hit->gameObject;
    // One thin ray misses a door or a person a hand's width to the side, and a player who
    // stands at it pressing E finds nothing happens; the space just ahead, as far as the ray
    // reaches, counts too, so long as nothing solid stands between.
    const float radius = checkDistance * 0.5f;
    GameObject* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (Collider* collider : physics.overlapSphere(self.position() + self.forward() * radius, radius)) {
        GameObject& object = collider->gameObject();
        const float distance = glm::length(object.position() - self.position());
        if (object.tag != "TriggerEvent" || (nearest && distance >= nearestDistance))
            continue;
        const auto between = physics.linecast(self.position(), object.position());
        if (between && between->gameObject != &object)
            continue;
        nearest = &object;
        nearestDistance = distance;
    }
    return nearest;
}

} // namespace hari::events
