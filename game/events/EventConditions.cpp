/*
 * Helpers shared by condition watchers and event steps. They compare a number with an operand,
 * check an index against the event tables, and carry out a passed watcher's action on its target.
 */
#include "game/events/EventConditions.h"

#include "engine/World.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/events/EventSetting.h"

namespace hari::events {
namespace {

void sendIfNamed(World& world, GameObject& receiver, const std::string& message) {
    if (!message.empty())
        world.sendMessage(receiver, message);
}

} // namespace

bool compareValues(int value, int comparison, int operand) {
    // For example, value 5 with comparison 3 and operand 5 passes, as 5 <= 5, while comparison 6
    // fails for every value.
    switch (comparison) {
    case 0: return value >= operand;
    case 1: return value > operand;
    case 2: return value == operand;
    case 3: return value <= operand;
    case 4: return value < operand;
    case 5: return value != operand;
    default: return false;
    }
}

bool isTableIndex(int index) { return index >= 0 && index < EventSetting::tableSize; }

void runEvAction(Component& watcher, EvAction action, const Ref<GameObject>& targetObject, const std::string& message) {
    World& world = watcher.world();
    GameObject* target = targetObject.get();
    if (!target) {
        if (action == EvAction::Spawn)
            log::warning("'{}' has nothing to spawn: its targetObject is not set", watcher.gameObject().name);
        return;
    }
    switch (action) {
    case EvAction::Spawn: {
        const GameObject& self = watcher.gameObject();
        // The target serves as the template; the copy takes the watcher's place and rotation, and
        // the copy gets the message.
        GameObject& copy = world.instantiate(*target, self.position(), self.rotation());
        sendIfNamed(world, copy, message);
        break;
    }
    case EvAction::Enable:
        target->setActive(true);
        sendIfNamed(world, *target, message);
        break;
    case EvAction::Disable:
        // Sent before switching off, the reverse of Enable, so in both cases the target's own
        // active flag is on.
        sendIfNamed(world, *target, message);
        target->setActive(false);
        break;
    // This action sends no message.
    case EvAction::Delete: world.destroy(*target); break;
    case EvAction::None: sendIfNamed(world, *target, message); break;
    }
}

} // namespace hari::events
