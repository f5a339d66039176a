#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hari::progress {

/// Switches an optional object; an unset or destroyed reference is skipped.
inline void setActiveIfSet(const Ref<GameObject>& object, bool active) {
    if (object)
        object->setActive(active);
}

} // namespace hari::progress
