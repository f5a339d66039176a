#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <initializer_list>
#include <string_view>

namespace hari::world {

/// One object switch of a sequence: the field that holds the object, and its new state.
struct ObjectSwitch {
    std::string_view field;
    const Ref<GameObject>& object;
    bool active;
};

/// True when an object the scene must set is there; an unset or destroyed one is logged with
/// `owner`'s class, its object and `field`.
bool requireObject(const Component& owner, std::string_view field, const Ref<GameObject>& object);

/// Logs that the reference `field` of `owner` is not set.
void reportMissing(const Component& owner, std::string_view field);

/// requireObject for a reference to a component (a widget, a controller).
template <typename T>
bool requireRef(const Component& owner, std::string_view field, const Ref<T>& ref) {
    if (ref)
        return true;
    reportMissing(owner, field);
    return false;
}

/// Applies `steps` in order and stops at the first object that is not set (logged as by
/// requireObject); the switches made before it stay made. False when it stopped.
bool switchObjects(const Component& owner, std::initializer_list<ObjectSwitch> steps);

} // namespace hari::world
