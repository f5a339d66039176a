#include "game/shared/Switch.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace hari::shared {

bool requireObject(const Component& owner, std::string_view field, const Ref<GameObject>& object) {
    return requireRef(owner, field, object);
}

void reportMissing(const Component& owner, std::string_view field) {
    log::error("{} on '{}': {} is not set", owner.type().name, owner.gameObject().name, field);
}

bool setActiveRequired(const Component& owner, std::string_view field, const Ref<GameObject>& object, bool active) {
    if (!requireObject(owner, field, object))
        return false;
    object->setActive(active);
    return true;
}

void toggleRequired(const Component& owner, std::string_view field, const Ref<GameObject>& object) {
    if (requireObject(owner, field, object))
        object->setActive(!object->activeSelf());
}

bool switchObjects(const Component& owner, std::initializer_list<ObjectSwitch> steps) {
    for (const ObjectSwitch& step : steps)
        if (!setActiveRequired(owner, step.field, step.object, step.active))
            return false;
    return true;
}

} // namespace hari::shared
