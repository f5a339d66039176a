#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <initializer_list>
#include <string_view>

namespace hari::shared {

/// Switches an optional object; an unset or destroyed reference is skipped.
inline void setActiveIfSet(const Ref<GameObject>& object, bool active) {
    if (object)
        object->setActive(active);
}

/// True when an object the scene must set is there. An unset or destroyed one is a fault of
/// the scene: it is logged with `owner`'s class, its object and `field`.
bool requireObject(const Component& owner, std::string_view field, const Ref<GameObject>& object);

/// Logs, as requireObject does, that the reference `field` of `owner` is not set.
void reportMissing(const Component& owner, std::string_view field);

/// requireObject for a reference to a component (a widget, a controller).
template <typename T>
bool requireRef(const Component& owner, std::string_view field, const Ref<T>& ref) {
    if (ref)
        return true;
    reportMissing(owner, field);
    return false;
}

/// Switches an object the scene must set; an unset one is logged as by requireObject and
/// only this switch is skipped. False when it was skipped.
bool setActiveRequired(const Component& owner, std::string_view field, const Ref<GameObject>& object, bool active);

/// Turns a required object on when it is off and off when it is on; an unset one is logged
/// as by requireObject.
void toggleRequired(const Component& owner, std::string_view field, const Ref<GameObject>& object);

/// One switch of a sequence: the field that holds the object, and its new state.
struct ObjectSwitch {
    std::string_view field;
    const Ref<GameObject>& object;
    bool active;
};

/// Applies `steps` in order and stops at the first object that is not set (logged as by
/// requireObject); the switches made before it stay made. False when it stopped.
bool switchObjects(const Component& owner, std::initializer_list<ObjectSwitch> steps);

} // namespace hari::shared
