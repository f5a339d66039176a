/*
 * Switches or toggles objects that must be set, passing both operations through one check that
 * logs an unset reference, so the caller carries on with its other objects.
 */
#include "game/progress/RequiredSwitch.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace hari::progress {
namespace {

// True means the reference is unset and already logged; the object must not be dereferenced then.
bool reportIfUnset(const Component& owner, std::string_view field, const Ref<GameObject>& object) {
    if (object)
        return false;
    log::error("{} on '{}': {} is not set", owner.type().name, owner.gameObject().name, field);
    return true;
}

} // namespace

void setActiveRequired(const Component& owner, std::string_view field, const Ref<GameObject>& object, bool active) {
    if (!reportIfUnset(owner, field, object))
        object->setActive(active);
}

void toggleRequired(const Component& owner, std::string_view field, const Ref<GameObject>& object) {
    if (!reportIfUnset(owner, field, object))
        object->setActive(!object->activeSelf());
}

} // namespace hari::progress
