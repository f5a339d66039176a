/*
 * Guards for scene references: a missing one is logged and turned into false, so callers can stop
 * before dereferencing it.
 */
#include "game/world/RequiredObject.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace hari::world {

bool requireObject(const Component& owner, std::string_view field, const Ref<GameObject>& object) {
    return requireRef(owner, field, object);
}

void reportMissing(const Component& owner, std::string_view field) {
    log::error("{} on '{}': {} is not set", owner.type().name, owner.gameObject().name, field);
}

bool switchObjects(const Component& owner, std::initializer_list<ObjectSwitch> steps) {
    for (const ObjectSwitch& step : steps) {
        // Checked just before its own switch, not up front: with the second of three unset, the
        // first is switched and the third untouched.
        if (!requireObject(owner, step.field, step.object))
            return false;
        step.object->setActive(step.active);
    }
    return true;
}

} // namespace hari::world
